/*
 * Tests the shared record form page at kFormPage, driven as a list screen would drive it.
 * NotesOwner packs FormPageArguments (fields, save trigger, delete flag, list request body) and
 * passes them to openRecordForm, and saveFormData1 hands the save to saveRecordForm. The fixture
 * signs in, shows the routes in a 1200 by 800 window, starts on the notes route and resets the
 * server. Tests open the form through prepareInputForm or router.toNamed, type into fields found
 * by object name, and check the server's requests, the banners, the dialogs and the route the page
 * returns to. Looping tests call leaveTo between cases so each opening finds only its own view.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/modules/commonArea/controllers/common_area_controller.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/routes/app_pages.h"
#include "platform/forms/fields.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/guarded_application.h"
#include "platform/state/controller.h"
#include "platform/ui/fit_text_label.h"
#include "app/routes/app_routes.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/screen_window_client.h"
#include "support/wait.h"

#include <QScrollArea>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;

const QString kFormPage = QStringLiteral("/dashboard/common-area");
const QString kNotesRoute = QStringLiteral("/dashboard/general-notes");

// A one-tab list of notes, as a list screen builds its form: rights through the shared
// form opening, the save through the shared tab save.
class NotesOwner : public state::Controller, public TabbedListController {
public:
    // fetchTab1 is the list query, and it becomes the base of every save body. The save tests
    // expect insert and update requests to be this object with useData, and for edits
    // useUpdateWhere, appended. Changing a key here therefore changes those expected bodies.
    NotesOwner()
    {
        fetchTab1 = {{"useModel", "GeneralNote"},
                     {"useWhere", {{"status", 1}}},
                     {"useSort", {{"createdAt", -1}}},
                     {"useLimit", 20},
                     {"usePage", 1}};
    }

    // Null for a new form. When it holds an object, its noteTitle and noteBody prefill the fields,
    // and a missing key gives empty text.
    Json record;  // the record an edit form shows
    // Passed through as given; the page still hides delete on a New form, as the insert test
    // checks.
    bool showDelete = true;

    // openRecordForm checks the user's rights before routing. With the edit right off, the
    // refused-right test shows it stays on the notes route, leaves formEditReference at "0" and
    // shows one warning banner.
    void myFormTab1(FormMode formMode, const QString &editReference) override
    {
        FormPageArguments arguments;
        // The page turns the "?tab=0" query into the return route's tab argument; after a save the
        // tests expect the arguments {tab: 0}.
        arguments.callBack = kNotesRoute + QStringLiteral("?tab=0");
        arguments.formTitle = QStringLiteral("Note");
        arguments.formMode = formMode;
        // The lambda captures this and reads record when it runs, not when the arguments are
        // built, so record must be set before prepareInputForm.
        arguments.formFields = [this] {
            auto *title = new forms::TextField(QStringLiteral("noteTitle"), QStringLiteral("Title"));
            auto *body = new forms::TextField(QStringLiteral("noteBody"), QStringLiteral("Note"));
            // The object names are how the tests' part() and type() find the fields, so they must
            // match the keys used in useData.
            title->setObjectName(QStringLiteral("noteTitle"));
            body->setObjectName(QStringLiteral("noteBody"));
            if (record.is_object()) {
                title->setValue(QString::fromStdString(record.value("noteTitle", "")));
                body->setValue(QString::fromStdString(record.value("noteBody", "")));
            }
            return std::vector<ui::GridCell *>{new OnePart(title), new OnePart(body)};
        };
        // The save button only runs innerPageValidation for tab 0; the insert or update the tests
        // observe follows from that call.
        arguments.saveButtonTrigger = [this] { innerPageValidation(*this, 0); };
        arguments.showDelete = showDelete;
        arguments.fetchTab = fetchTab1;
        arguments.formEditReference = editReference;
        openRecordForm(*this, formMode, editReference, kFormPage, arguments);
    }
    // Saves through the shared tab save and returns to the notes list, which waitForReturnToNotes
    // waits for.
    QCoro::Task<> saveFormData1() override { return saveRecordForm(*this, this, 0, kNotesRoute); }
    // No list widget or list fetch is needed, because these tests only use the form page.
    QWidget *tab1builder(QWidget *, int) override { return nullptr; }
    QCoro::Task<> fetchDataTab1() override { co_return; }
};

// Opens on the notes page in a narrower window, without waiting for the home page.
class CommonAreaTest : public ::test::ScreenWindowClient {
protected:
    CommonAreaTest() : ScreenWindowClient(PicturesAtEnd::NotAwaited) {}

    // The ASSERT stops the test before any form is opened if the start route did not take. The
    // server is reset after this opening navigation, so onlyRequestTo and requestsTo see only
    // requests made by the test itself.
    void SetUp() override
    {
        ::test::SignedInClient::SetUp();
        signInAs({});
        showRoutesInWindow(QSize(1200, 800));
        router.offAllNamed(kNotesRoute);
        ASSERT_EQ(router.currentRoute(), kNotesRoute);
        server.reset();
    }

    // The token is stored before loadWorkingData runs. A fatal failure inside loadWorkingData
    // returns only from this helper, so the test is marked failed but its caller carries on.
    void signInAs(const QString &contact)
    {
        StorageHelper::write(QStringLiteral("token"), server.signIn(contact));
        ASSERT_NO_FATAL_FAILURE(loadWorkingData());
    }

    // The form page once it has read its arguments; nullptr when another page is shown.
    commonArea::CommonAreaView *formPage()
    {
        // The route check keeps findChild from returning a form view that is still a child of the
        // window while another page is current.
        if (router.current().name != kFormPage)
            return nullptr;
        return window.findChild<commonArea::CommonAreaView *>();
    }

    // Defaults to QToolButton for the page's buttons. It returns nullptr when no form page is
    // shown or no child has that name.
    template <typename W = QToolButton>
    W *part(const char *name)
    {
        commonArea::CommonAreaView *page = formPage();
        return page ? page->findChild<W *>(QString::fromLatin1(name)) : nullptr;
    }

    // Clearing first makes the typed text replace a prefilled value instead of being appended to
    // it, as in the edit test.
    void type(const char *field, const QString &text)
    {
        QLineEdit *edit = part<forms::TextField>(field)->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Reads the notes whose noteTitle matches, using the fixture's token. It returns the first
    // document, or a null Json when none matches, which callers test with is_null or value
    // defaults.
    Json noteTitled(const QString &title)
    {
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "GeneralNote"}, {"useWhere", {{"noteTitle", title.toStdString()}}}}, token);
        const Json &docs = reply.body["data"]["docs"];
        return docs.empty() ? Json() : docs.at(0);
    }

    // Pages that have left are deleted later: gone before the next one opens.
    void leaveTo(const QString &route)
    {
        // Flushing DeferredDelete right after offAllNamed removes the old form view, so the next
        // formPage and part calls cannot find it.
        router.offAllNamed(route);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void waitForReturnToNotes()
    {
        // The route alone is not enough: isSubmitting must also be false, so the save's request
        // has finished before its body is checked.
        EXPECT_EVENTUALLY(router.current().name == kNotesRoute && !global.isSubmitting.get());
    }

    NotesOwner owner;
};

// Opens an edit form for a real record, then checks the layout at each width, resizing the router
// view to the window each time.
TEST_F(CommonAreaTest, LayoutOfTheFormPageIsSoundAtEveryWidth)
{
    owner.record = firstRecord("GeneralNote");
    prepareInputForm(owner, FormMode::Edit, 0, QString::fromStdString(owner.record["_id"].get<std::string>()));
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    ::test::expectLayoutSound(&window, [this] { router.view()->resize(window.size()); });
}

// insertOne is made to fail with a 500 response. Reports are cleared only after the form opened,
// so only reports raised by this save are counted.
TEST_F(CommonAreaTest, AFailedSaveSendsOneReport)
{
    services::installMessageReporting();
    prepareInputForm(owner, FormMode::New, 0);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    type("noteTitle", QStringLiteral("Locker keys"));
    server.failWith(QStringLiteral("common/insertOne"), 500, QStringLiteral("Disk full"));
    reports.reports.clear();
    QTest::mouseClick(part("saveButton"), Qt::LeftButton);
    EXPECT_EVENTUALLY(!global.isSubmitting.get() && !server.requestsTo(QStringLiteral("common/insertOne")).empty());
    // The wait sees only the flag and the request; this processEvents lets queued report delivery
    // run before the count is taken.
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.reports.size(), 1u);
    // Exactly one report, and its text is not the generic fallback message.
    EXPECT_NE(reports.reports[0].errorText, QStringLiteral("Saving the form failed"));
}

// The title is "New " plus formTitle, and delete stays hidden even though NotesOwner's showDelete
// is true.
TEST_F(CommonAreaTest, ANewNoteIsInsertedWithTheListBodyAndTheFormValuesThenTheListReopens)
{
    prepareInputForm(owner, FormMode::New, 0);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    EXPECT_EQ(part<ui::FitTextLabel>("pageTitle")->text(), QStringLiteral("New Note"));
    EXPECT_FALSE(part("deleteDataButton")->isVisible()) << "a new record offers no delete";
    type("noteTitle", QStringLiteral("Locker keys"));
    type("noteBody", QStringLiteral("Spare set at the desk"));
    QTest::mouseClick(part("saveButton"), Qt::LeftButton);
    waitForReturnToNotes();

    const auto sent = onlyRequestTo(QStringLiteral("common/insertOne"));
    EXPECT_EQ(sent.method, "POST");
    Json expected = owner.fetchTab1;
    expected["useData"] = {{"noteTitle", "Locker keys"}, {"noteBody", "Spare set at the desk"}};
    // Json is ordered_json, so comparing dumps checks key order as well. The expected order is
    // useModel, useWhere, useSort, useLimit, usePage, then useData with title before body, as the
    // fields were built.
    EXPECT_EQ(sent.json().dump(), expected.dump());
    // The expected tab here is the number 0; after a delete the test expects the string "0"
    // instead.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 0}}));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    EXPECT_FALSE(noteTitled(QStringLiteral("Locker keys")).is_null());
}

// Edit first, then delete the same record, so the deletion is checked against the record the edit
// produced.
TEST_F(CommonAreaTest, AnEditUpdatesTheRecordByItsIdAndADeleteSetsItsStatusToZero)
{
    owner.record = firstRecord("GeneralNote");
    const QString id = QString::fromStdString(owner.record["_id"].get<std::string>());

    prepareInputForm(owner, FormMode::Edit, 0, id);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    EXPECT_EQ(owner.formEditReference.get(), id);
    EXPECT_EQ(part<ui::FitTextLabel>("pageTitle")->text(), QStringLiteral("Edit Note"));
    EXPECT_EQ(part<forms::TextField>("noteTitle")->value().toString(),
              QString::fromStdString(owner.record["noteTitle"].get<std::string>()));
    type("noteTitle", QStringLiteral("Pool closed Monday"));
    QTest::mouseClick(part("saveButton"), Qt::LeftButton);
    waitForReturnToNotes();

    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(update.method, "PUT");
    Json expected = owner.fetchTab1;
    // noteBody comes unchanged from the record. useUpdateWhere follows useData in the expected key
    // order.
    expected["useData"] = {{"noteTitle", "Pool closed Monday"}, {"noteBody", owner.record["noteBody"]}};
    expected["useUpdateWhere"] = id.toStdString();
    EXPECT_EQ(update.json().dump(), expected.dump());
    EXPECT_EQ(noteTitled(QStringLiteral("Pool closed Monday")).value("_id", ""), id.toStdString());

    // Reset before the second opening, so onlyRequestTo below sees only the delete's updateOne and
    // not the earlier edit.
    server.reset();
    // The record is read again so the reopened form is prefilled with the edited title.
    owner.record = noteTitled(QStringLiteral("Pool closed Monday"));
    prepareInputForm(owner, FormMode::Edit, 0, id);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    // The answer is set before the click, because the confirmation is asked as soon as delete is
    // pressed.
    dialogs.setNextAnswer(true);
    ASSERT_TRUE(part("deleteDataButton")->isVisible());
    QTest::mouseClick(part("deleteDataButton"), Qt::LeftButton);
    waitForReturnToNotes();

    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Are you sure?"));
    EXPECT_EQ(dialogs.asked()[0].message, QStringLiteral("You won't be able to revert this!"));
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, QStringLiteral("Delete"));
    EXPECT_TRUE(dialogs.asked()[0].destructive);
    EXPECT_TRUE(dialogs.asked()[0].safeDefault);
    // A delete is an updateOne that sets status to 0 with skipMiddleWare and isDelete, not a
    // removal; no insert follows it.
    const auto removal = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(removal.method, "PUT");
    Json deletion = owner.fetchTab1;
    deletion["useData"] = {{"status", 0}};
    deletion["useUpdateWhere"] = id.toStdString();
    deletion["skipMiddleWare"] = true;
    deletion["isDelete"] = true;
    EXPECT_EQ(removal.json().dump(), deletion.dump());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", "0"}}));
    // The default -1 tells a missing status apart from the expected 0.
    EXPECT_EQ(noteTitled(QStringLiteral("Pool closed Monday")).value("status", -1), 0);
}

// The limited contact may add but may not edit or delete. Banners are cleared after signing in, so
// only the refusal's banner is counted.
TEST_F(CommonAreaTest, ARefusedRightOpensNothingAndACancelledDeleteSendsNothing)
{
    owner.record = firstRecord("GeneralNote");
    const QString id = QString::fromStdString(owner.record["_id"].get<std::string>());
    signInAs(server.demoAccount().limitedContact);  // may add, not edit or delete
    banners.banners.clear();

    prepareInputForm(owner, FormMode::Edit, 0, id);
    // One event pass lets the refusal's banner and any navigation happen before the route is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(router.current().name, kNotesRoute) << "the edit right is off";
    EXPECT_EQ(owner.formEditReference.get(), QStringLiteral("0"));
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Warning);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Limited Access!"));

    prepareInputForm(owner, FormMode::New, 0);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr) << "the add right is on";
    // Going back and flushing deferred deletes leaves only the next form's view for part() to
    // find.
    router.back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An edit form reached anyway still asks the delete right before anything else.
    banners.banners.clear();
    // These arguments go straight to router.toNamed, past openRecordForm's check. The delete
    // button's own right check is therefore the one under test: no dialog is asked and one warning
    // banner appears.
    FormPageArguments arguments;
    arguments.callBack = kNotesRoute;
    arguments.formTitle = QStringLiteral("Note");
    arguments.formMode = FormMode::Edit;
    arguments.formFields = [] { return std::vector<ui::GridCell *>{}; };
    arguments.saveButtonTrigger = [] {};
    arguments.showDelete = true;
    arguments.fetchTab = owner.fetchTab1;
    arguments.formEditReference = id;
    router.toNamed(kFormPage, arguments.toArguments());
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    QTest::mouseClick(part("deleteDataButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.asked().empty());
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Limited Access!"));

    // With the right, a cancelled question sends nothing either.
    signInAs({});
    leaveTo(kNotesRoute);
    router.toNamed(kFormPage, arguments.toArguments());
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    dialogs.setNextAnswer(false);
    QTest::mouseClick(part("deleteDataButton"), Qt::LeftButton);
    // The answer is false, so after the question the page must stay open, send no updateOne and
    // leave isSubmitting false.
    EXPECT_EVENTUALLY(dialogs.asked().size() == 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(router.current().name, kFormPage);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());
    EXPECT_FALSE(global.isSubmitting.get());
}

// A one-field form with a no-op save trigger and editReference "0". No fetchTab is set, so these
// arguments suit tests that never save.
FormPageArguments plainArguments(FormMode formMode, bool showDelete, const QString &callBack)
{
    FormPageArguments arguments;
    arguments.callBack = callBack;
    arguments.formTitle = QStringLiteral("Staff Info");
    arguments.formMode = formMode;
    arguments.formFields = [] {
        auto *field = new forms::TextField(QStringLiteral("staffName"), QStringLiteral("Name"));
        field->setObjectName(QStringLiteral("staffName"));
        return std::vector<ui::GridCell *>{new TwoPart(field)};
    };
    arguments.saveButtonTrigger = [] {};
    arguments.showDelete = showDelete;
    arguments.formEditReference = QStringLiteral("0");
    return arguments;
}

// Cases from the table: the title is "Edit " or "New " plus formTitle, and delete shows only for
// Edit with showDelete. The return route is callBack's path, with its "?tab=N" query as the tab
// argument; for example "/dashboard/login-controls?tab=1" gives that path with {tab: "1"}. Without
// a query, the tab argument is the whole callBack string. A parentCallback, when set, is the whole
// return argument map.
TEST_F(CommonAreaTest, TheArgumentsDecideTheTitleTheDeleteAndTheWayBack)
{
    const struct {
        const char *what;
        FormMode formMode;
        bool showDelete;
        const char *callBack;
        std::optional<QVariantMap> parentCallback;
        const char *title;
        bool deleteShown;
        const char *returnRoute;
        QVariantMap returnArguments;
    } cases[] = {
        {"an existing record",
         FormMode::Edit,
         true,
         "/dashboard/login-controls?tab=1",
         std::nullopt,
         "Edit Staff Info",
         true,
         "/dashboard/login-controls",
         {{"tab", "1"}}},
        {"an edit without delete",
         FormMode::Edit,
         false,
         "/dashboard/login-controls?tab=0",
         std::nullopt,
         "Edit Staff Info",
         false,
         "/dashboard/login-controls",
         {{"tab", "0"}}},
        {"a new record",
         FormMode::New,
         true,
         "/dashboard/biz-settings",
         std::nullopt,
         "New Staff Info",
         false,
         "/dashboard/biz-settings",
         {{"tab", "/dashboard/biz-settings"}}},
        {"a member sub-page's return", FormMode::Edit, true, "/dashboard/birthday/member-media?tab=1",
         QVariantMap{{"parentBase", "/dashboard/birthday"}, {"parentTab", 1}, {"useProfileData", "m"}},
         "Edit Staff Info", true, "/dashboard/birthday/member-media",
         QVariantMap{{"parentBase", "/dashboard/birthday"}, {"parentTab", 1}, {"useProfileData", "m"}}},
    };
    // Compared across cases to prove each opening makes a new global.formKey.
    std::optional<forms::FormKey> previousKey;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FormPageArguments arguments = plainArguments(c.formMode, c.showDelete, QString::fromUtf8(c.callBack));
        arguments.parentCallback = c.parentCallback;
        router.toNamed(kFormPage, arguments.toArguments());
        ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
        EXPECT_EQ(part<ui::FitTextLabel>("pageTitle")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(part("deleteDataButton")->isVisible(), c.deleteShown);
        EXPECT_TRUE(formPage()->form()->field(QStringLiteral("staffName"))) << "the owner's cells are in the form";
        EXPECT_EQ(global.formKey.currentForm(), formPage()->form());
        EXPECT_FALSE(previousKey && *previousKey == global.formKey) << "every opening has a fresh form";
        previousKey = global.formKey;
        EXPECT_FALSE(global.isSubmitting.get());

        // While submitting, back and delete hide and save is disabled. The flag is cleared again
        // before the back click, which needs the back button visible.
        global.isSubmitting.set(true);
        EXPECT_FALSE(part("backButton")->isVisible());
        EXPECT_FALSE(part("deleteDataButton")->isVisible());
        EXPECT_FALSE(part("saveButton")->isEnabled());
        global.isSubmitting.set(false);
        EXPECT_TRUE(part("saveButton")->isEnabled());

        QTest::mouseClick(part("backButton"), Qt::LeftButton);
        EXPECT_EVENTUALLY(router.current().name == QString::fromUtf8(c.returnRoute));
        EXPECT_EQ(router.current().arguments, c.returnArguments);
        // Removes this case's page before the next case opens another.
        leaveTo(kNotesRoute);
    }
}

// Save runs the trigger once and moves focus off the field, but does not navigate; only the
// owner's save leaves the page.
TEST_F(CommonAreaTest, TheSaveButtonTakesTheFocusAwayAndRunsTheTrigger)
{
    int saves = 0;
    FormPageArguments arguments = plainArguments(FormMode::New, false, kNotesRoute);
    arguments.saveButtonTrigger = [&saves] { ++saves; };
    router.toNamed(kFormPage, arguments.toArguments());
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    QLineEdit *edit = part<forms::TextField>("staffName")->lineEdit();
    edit->setFocus();
    QTest::mouseClick(part("saveButton"), Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(router.current().name, kFormPage) << "the page leaves only when the owner's save says so";
}

TEST_F(CommonAreaTest, WithoutItsFormThePageLeadsHome)
{
    nav::RouteArguments withoutFields = plainArguments(FormMode::New, false, kNotesRoute).toArguments();
    withoutFields.remove(QStringLiteral("formFields"));
    // Both empty arguments and arguments missing formFields send the page home. leaveTo starts
    // each attempt from the notes route.
    for (const nav::RouteArguments &arguments : {nav::RouteArguments{}, withoutFields}) {
        leaveTo(kNotesRoute);
        router.toNamed(kFormPage, arguments);
        EXPECT_EVENTUALLY(router.currentRoute() == Routes::DASHBOARD_HOME_PAGE);
    }
}

// With autoHideMenu, the side bar hides only at 1200 wide; at 800 it keeps its value. Leaving
// restores the value it had before, so a side bar the user hid stays hidden.
TEST_F(CommonAreaTest, AutoHideMenuHidesTheSideBarOnlyOnWideWindowsAndGivesItBackAsItWas)
{
    const struct {
        int windowWidth;
        bool shownBefore;
        bool shownWhileOpen;
        bool shownAfter;
    } cases[] = {
        {1200, true, false, true},
        {1200, false, false, false},  // the user's hidden side bar stays hidden
        {800, true, true, true},
        {800, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        window.resize(c.windowWidth, 800);
        global.isDesktopSideBarShown.set(c.shownBefore);
        FormPageArguments arguments = plainArguments(FormMode::New, false, kNotesRoute);
        arguments.autoHideMenu = true;
        router.toNamed(kFormPage, arguments.toArguments());
        ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
        EXPECT_EQ(global.isDesktopSideBarShown.get(), c.shownWhileOpen);
        QTest::mouseClick(part("backButton"), Qt::LeftButton);
        EXPECT_EVENTUALLY(router.current().name == kNotesRoute);
        leaveTo(kNotesRoute);
        EXPECT_EQ(global.isDesktopSideBarShown.get(), c.shownAfter);
    }
}

}  // namespace

namespace {

// The save button floats at the page's bottom end; the form scrolls above it, so that it
// covers no field, no drop-down's arrow, at any width.
TEST_F(CommonAreaTest, TheSaveButtonCoversNoPartOfTheScrollingForm)
{
    // Checked at a wide, a middle and a narrow width against a real edit form's fields.
    owner.record = firstRecord("GeneralNote");
    prepareInputForm(owner, FormMode::Edit, 0, QString::fromStdString(owner.record["_id"].get<std::string>()));
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    for (const int width : {1280, 554, 360}) {
        SCOPED_TRACE(width);
        window.resize(width, 800);
        router.view()->resize(window.size());
        // Posted layout requests and then other events are flushed so the geometry matches the new
        // width before it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        auto *scroll = window.findChild<QScrollArea *>(QStringLiteral("formScrollArea"));
        ASSERT_NE(scroll, nullptr);
        QWidget *save = part("saveButton");
        // The scroll area's viewport and the save button are mapped into window coordinates. The
        // two rectangles must not meet, and the button's bottom must lie inside the window.
        const QRect shown(scroll->viewport()->mapTo(&window, QPoint()), scroll->viewport()->size());
        const QRect button(save->mapTo(&window, QPoint()), save->size());
        EXPECT_FALSE(shown.intersects(button))
            << "the form shows down to " << shown.bottom() << ", the button from " << button.top();
        EXPECT_LE(button.bottom(), window.height() - 1);
    }
}

}  // namespace
