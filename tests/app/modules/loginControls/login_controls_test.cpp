/*
 * Drives the login-controls screen in a window against the test server. Each test signs in, opens
 * the screen through the router, and then checks two things: the requests the controller sends,
 * compared key by key with bodies built by staffBody and levelsBody, and what the widgets show.
 * Helpers find a row by its title in the controller's tab data, then wait for the virtual list to
 * draw the matching row widget before clicking it. Forms open on the shared common-area page and
 * are driven by field name. A test calls server.reset() before the action it checks, so
 * onlyRequestTo sees only that action's requests.
 */
#include "app/dataModels/access_controls.h"
#include "app/dataModels/staff_info.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/lists/add_new_button.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/loginControls/controllers/login_controls_controller.h"
#include "app/modules/loginControls/views/login_controls_rows.h"
#include "app/modules/loginControls/views/login_controls_view.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/timers.h"
#include "platform/ui/drawer.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/list_search.h"
#include "support/screen_window_client.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using loginControls::LoginControlsController;
using loginControls::LoginControlsView;
using models::access_controls::AccessControls;
using models::staff_info::StaffInfo;

// Route of the screen under test. openScreen goes here, and the refusal tests compare the router's
// current name with it to prove that no form opened.
const QString kScreen = QStringLiteral("/dashboard/login-controls");
// Every form of the screen opens on this one shared page: new or edit, staff or level, name or
// rights. waitForForm waits on it.
const QString kFormPage = QStringLiteral("/dashboard/common-area");
// Leaving to home and coming back builds the screen again, which shows what outlives the screen.
const QString kHome = QStringLiteral("/dashboard/home-page");

// The sixteen menu ids of the page-rights editor, in its order.
const std::vector<std::string> kMenuIds = {
    "home",          "registerEnquiry", "renewedPending", "activeExpiring", "expiredNonactive",
    "paymentRecord", "birthday",        "attendance",     "generalNotes",   "artificialIntelligence",
    "master",        "purpose",         "planExercise",   "packPayments",   "loginControls",
    "bizSettings"};

// Builds the exact staff list request. The given conditions are joined under $and, sorted by
// staffName, with up to 1000 records on page 1. For example, staffBody(kLiveStaff) gives useWhere
// {"$and":[{"status":1}]}. Key order is part of the check, since the comparison dumps an
// ordered_json.
Json staffBody(const Json &conditions)
{
    return {{"useModel", "AdminStaff"},           {"useSort", "staffName"}, {"useMessage", "Staff Info"},
            {"useWhere", {{"$and", conditions}}}, {"useLimit", 1000},       {"usePage", 1}};
}

// Same shape as staffBody but for the AccessLevel model, sorted by accessName. Only the model, the
// sort key and the message differ.
Json levelsBody(const Json &conditions)
{
    return {{"useModel", "AccessLevel"},          {"useSort", "accessName"}, {"useMessage", "Access Level"},
            {"useWhere", {{"$and", conditions}}}, {"useLimit", 1000},        {"usePage", 1}};
}

// Default staff condition: only records whose status is 1, already wrapped in an array so it can
// go straight under $and.
const Json kLiveStaff = Json::array({{{"status", 1}}});
// Levels are listed unless their status is 0, so the default level condition uses $ne rather than
// an equality.
const Json kLiveLevels = Json::array({{{"status", {{"$ne", 0}}}}});

// Key by key, so that a failure names the first key out of place.
void expectSameInOrder(const Json &sent, const Json &expected)
{
    // The whole dump is compared first. With ordered_json this catches any wrong value or order at
    // once, but it only reports two long strings.
    EXPECT_EQ(sent.dump(), expected.dump());
    // Only objects are walked key by key. If exactly one side is an object, this assert ends the
    // helper.
    ASSERT_EQ(sent.is_object(), expected.is_object());
    if (!sent.is_object())
        return;
    // Walks both objects in step and stops at the end of the shorter one. A missing trailing key
    // therefore shows only in the dump check above, while a moved or renamed key is reported as
    // the first key name out of place.
    auto key = sent.begin();
    for (auto want = expected.begin(); want != expected.end() && key != sent.end(); ++want, ++key)
        EXPECT_EQ(key.key(), want.key());
}

// Signed-in client with a window, where every test starts on home as the owner. Helpers read state
// in two ways: through the controller found in the registry, and through child widgets found by
// object name. That lets a test check the request, the data behind a tab and the drawn row
// separately.
class LoginControlsTest : public ::test::ScreenWindowClient {
protected:
    LoginControlsTest() : ScreenWindowClient(PicturesAtEnd::NotAwaited) {}

    void SetUp() override
    {
        ::test::SignedInClient::SetUp();
        // The empty contact signs in as the owner. ASSERT_NO_FATAL_FAILURE stops SetUp if an
        // assert inside signInAs failed.
        ASSERT_NO_FATAL_FAILURE(signInAs(QString()));
        // Every test begins on the home page, so openScreen always navigates away from another
        // page.
        showHomeInWindow();
    }

    // Signs in with a login of the demo club ("" for the owner) and loads its working data.
    void signInAs(const QString &contact, const QString &password = {})
    {
        QString signedIn;
        // With no password, the server helper's signIn is used. With a password, the real
        // entry/signIn endpoint is called with the demo club's country code and master contact
        // plus the typed user name and password, as a user would sign in.
        if (password.isEmpty()) {
            signedIn = server.signIn(contact);
        } else {
            const auto demo = server.demoAccount();
            const auto reply =
                server.call(QStringLiteral("entry/signIn"), {{"countryCode", demo.countryCode.toStdString()},
                                                             {"regContact", demo.masterContact.toStdString()},
                                                             {"loginUserName", contact.toStdString()},
                                                             {"loginPassword", password.toStdString()}});
            // A non-200 reply ends the helper with the reply body in the message. The token is
            // then read from the body's data field, or empty when that field is absent.
            ASSERT_EQ(reply.status, 200) << reply.body.dump();
            signedIn = QString::fromStdString(reply.body.value("data", ""));
        }
        // An empty token fails here even after a 200 reply.
        ASSERT_FALSE(signedIn.isEmpty());
        // The token is stored before the working data is loaded, in that order.
        StorageHelper::write(QStringLiteral("token"), signedIn);
        ASSERT_NO_FATAL_FAILURE(loadWorkingData());
        // The server's request log is cleared after the load, so counts in the test see only the
        // test's own actions. Banners raised during sign-in are dropped for the same reason.
        server.reset();
        banners.banners.clear();
    }

    // Navigates to the screen and returns it once fully loaded. Route arguments such as {tab: 1}
    // open it on the levels tab.
    LoginControlsView *openScreen(const nav::RouteArguments &arguments = {})
    {
        leaveTo(kScreen, arguments);
        return waitForScreen();
    }

    LoginControlsView *waitForScreen()
    {
        // Loaded means all of these hold: the view and its controller exist, none of the three
        // loading flags is set, and no global submit is running. A save counts as done only after
        // its request and the following reload.
        EXPECT_EVENTUALLY(screen() && controller() && !controller()->isLoading.get()
                          && !controller()->isLoadingTab1.get() && !controller()->isLoadingTab2.get()
                          && !global.isSubmitting.get());
        // Deferred deletes run now, so widgets torn down by the last rebuild are gone before any
        // lookup by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen();
    }

    LoginControlsView *screen() const { return shownOn<LoginControlsView>(kScreen); }

    // The controller is looked up in the registry on every call rather than kept, so a rebuilt
    // screen's controller is the one used.
    LoginControlsController *controller() const { return state::Registry::instance().find<LoginControlsController>(); }

    template <typename W>
    W *on(QWidget *page, const char *name) const
    {
        return ::test::childNamed<W>(page, name);
    }

    QStringList rowTitles(int tab) const
    {
        QStringList titles;
        // Titles come from the controller's tab data, not from the widgets: staffName on tab 0,
        // accessName on tab 1. A record lacking the field gives an empty title. The index of a
        // title here is the row index row() uses in the list.
        const auto members = controller()->tab(tab);
        for (const auto &record : members->data.get())
            titles.append(QString::fromStdString(
                record->field(tab == 0 ? "staffName" : "accessName").value_or("").get<std::string>()));
        return titles;
    }

    QString idOf(int tab, const QString &title) const
    {
        // A title not found fails the check and yields an empty id, so the test goes on with an id
        // that matches no record.
        const int index = rowTitles(tab).indexOf(title);
        EXPECT_GE(index, 0) << title.toStdString();
        return index < 0 ? QString()
                         : QString::fromStdString(
                             controller()->tab(tab)->data.get().at(index)->field("id")->get<std::string>());
    }

    void search(int tab, const QString &text)
    {
        // Tab 0's search box lives in tabDisplayArea0 and tab 1's in tabDisplayArea1.
        auto *area = on<BaseTabDisplayArea>(screen(), tab == 0 ? "tabDisplayArea0" : "tabDisplayArea1");
        ASSERT_NE(area, nullptr);
        ::test::searchFor(area->searchField(), text);
    }

    // A tab tap reloads the tab: done once its rows are back.
    void tapTab(int tab)
    {
        ::test::tapTab(screen(), tab);
        // Tapping a tab reloads it, so the helper returns only after the reload settles.
        waitForScreen();
    }

    QWidget *row(int tab, const QString &title)
    {
        // The record's index in the tab data is also its row index in the list.
        const int index = rowTitles(tab).indexOf(title);
        EXPECT_GE(index, 0) << title.toStdString();
        if (index < 0)
            return nullptr;
        auto *list = on<BaseTabDisplayArea>(screen(), tab == 0 ? "tabDisplayArea0" : "tabDisplayArea1")->list();
        // The list rebuilds its rows after a reload: the row of the record, not one left over.
        EXPECT_EVENTUALLY(list->rowWidget(index) && list->rowWidget(index)->accessibleName() == title);
        // Returns the drawn row only once its accessible name equals the title, or null when the
        // title was not in the data.
        return list->rowWidget(index);
    }

    void editStaff(const QString &name)
    {
        // A staff record's edit form is opened by clicking its row's trailing icon. Callers still
        // have to wait for the form page to appear.
        QWidget *shown = row(0, name);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->findChild<ListTrailingIcon *>(), nullptr);
        QTest::mouseClick(shown->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    }

    // Runs one of the level row's "Edit Options" entries.
    void levelOption(const QString &level, const char *action)
    {
        // Level rows live on tab 1, so the helper switches there first, which also reloads that
        // tab.
        if (controller()->selectedTab.get() != 1)
            tapTab(1);
        // Only level rows cast to LoginControlsTab2Display. A row without an options menu, such as
        // the Administrator row, fails the assert below.
        auto *shown = qobject_cast<loginControls::LoginControlsTab2Display *>(row(1, level));
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->optionsMenu(), nullptr) << level.toStdString();
        // Entries are found by object name. The tests use editLevelAction, pageAccessAction and
        // activityAccessAction.
        QAction *entry = shown->optionsMenu()->findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        // Triggering the QAction runs the entry without popping the menu up.
        entry->trigger();
    }

    commonArea::CommonAreaView *formPage() const { return ::test::shownFormPage(window); }

    void type(const char *field, const QString &text) { ::test::retype(formPage(), field, text); }

    void choose(const char *field, const QString &label) { ::test::chooseEntry(formPage(), field, label); }

    // Clicking toggles the box, so ticking twice restores the first state, as the password steps
    // in the edit test do.
    void tick(const char *field) { on<forms::CheckboxField>(formPage(), field)->checkBox()->click(); }

    bool shows(const char *field) const
    {
        auto *found = on<forms::Field>(formPage(), field);
        // A field counts as shown only if it exists and is visible within the form page, so a
        // hidden field and a missing one both give false.
        return found && found->isVisibleTo(formPage());
    }

    bool offersDelete() const
    {
        auto *button = on<QToolButton>(formPage(), "deleteDataButton");
        // The delete button is looked up the same way: absent or hidden both mean no delete is
        // offered.
        return button && button->isVisibleTo(formPage());
    }

    static Json shownValues(commonArea::CommonAreaView *form)
    {
        // The form's save() runs before its values are read back as JSON. The tests compare these
        // values with what the editors are expected to show.
        form->form()->save();
        return form->form()->values().toJson();
    }

    // The click only starts the save. Callers that need the result wait afterwards, as
    // saveAndReturn does.
    void save() { QTest::mouseClick(on<QToolButton>(formPage(), "saveButton"), Qt::LeftButton); }

    // Saves the open form and waits for the screen it returns to.
    void saveAndReturn()
    {
        save();
        ASSERT_NE(waitForScreen(), nullptr);
    }

    Json stored(const char *model, const Json &where) const
    {
        // Reads straight from the server with the owner's token, bypassing the client. The tests
        // use this to check what was really stored.
        const auto reply =
            server.call(QStringLiteral("common/getAll"), {{"useModel", model}, {"useWhere", where}}, token);
        const Json &docs = reply.body["data"]["docs"];
        // Returns the first match, or null JSON when there is none, so is_null proves a record was
        // never made.
        return docs.empty() ? Json() : docs.at(0);
    }

    // A level and a login of it, made as the owner.
    std::string insertLevel(const Json &data) const
    {
        // Inserts as the owner and returns the new _id. The result is empty if the reply has no
        // _id, and the status check above then fails too.
        const auto reply =
            server.call(QStringLiteral("common/insertOne"), {{"useModel", "AccessLevel"}, {"useData", data}}, token);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["data"].value("_id", "");
    }
    void insertLogin(const char *name, const char *contact, const std::string &level) const
    {
        // The new login gets the demo account's password and the given level id.
        const auto reply = server.call(QStringLiteral("common/insertOne"),
                                       {{"useModel", "AdminStaff"},
                                        {"useData",
                                         {{"staffName", name},
                                          {"staffContact", contact},
                                          {"staffPassword", server.demoAccount().password.toStdString()},
                                          {"accessLevel", level}}}},
                                       token);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
    }
};

TEST_F(LoginControlsTest, TheLevelsLoadFirstThenTheLiveStaffOfEveryLevel)
{
    LoginControlsView *view = openScreen();
    ASSERT_NE(view, nullptr);

    // Opening sends exactly two reads in a fixed order: first the live levels, then the live staff
    // with no level condition.
    const auto reads = server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(reads.size(), 2u);
    expectSameInOrder(reads[0].json(), levelsBody(kLiveLevels));
    expectSameInOrder(reads[1].json(), staffBody(kLiveStaff));
    // With no level filter chosen, the staff tab's title ends in All.
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Staff Info @ All"));
    EXPECT_EQ(controller()->tab2Title.get(), QStringLiteral("Access Levels"));
    // Level rows follow the accessName sort of the request.
    EXPECT_EQ(rowTitles(1), QStringList({"Administrator", "Front Desk", "Manager"}));
    // The demo club has three live staff logins, and one is checked by name.
    EXPECT_EQ(rowTitles(0).size(), 3);
    EXPECT_TRUE(rowTitles(0).contains(QStringLiteral("Ravi Kumar")));
    // Only the staff tab offers a filter button.
    EXPECT_TRUE(on<BaseTabDisplayArea>(view, "tabDisplayArea0")->filterButton());
    EXPECT_FALSE(on<BaseTabDisplayArea>(view, "tabDisplayArea1")->filterButton());

    // A staff row: the level's name and the contact, which is dialled as stored.
    QWidget *ravi = row(0, QStringLiteral("Ravi Kumar"));
    ASSERT_NE(ravi, nullptr);
    // A staff row shows its level's name rather than its level id, and the contact exactly as
    // stored.
    EXPECT_EQ(on<QLabel>(ravi, "rowAccessName")->text(), QStringLiteral("Front Desk"));
    EXPECT_EQ(on<QPushButton>(ravi, "rowContact")->text(), server.demoAccount().limitedContact);
    EXPECT_TRUE(ravi->findChild<MyTextAvatar *>());

    // The administrator level can be neither renamed nor given rights here.
    tapTab(1);
    // Expected look of each demo level's row. Only custom levels carry an options button.
    const struct {
        const char *level;
        const char *kind;
        bool hasOptions;
    } levels[] = {
        {"Administrator", "Administrator", false}, {"Front Desk", "Custom", true}, {"Manager", "Custom", true}};
    // The Administrator row must show kind Administrator and have no options. Each custom level
    // must offer Edit, Page Access and Activity Access, in that order.
    for (const auto &c : levels) {
        QWidget *built = row(1, QString::fromUtf8(c.level));
        auto *shown = qobject_cast<loginControls::LoginControlsTab2Display *>(built);
        // When the cast fails, the message names the class actually drawn, or none.
        ASSERT_NE(shown, nullptr) << c.level << " " << (built ? built->metaObject()->className() : "none");
        EXPECT_EQ(on<QPushButton>(shown, "rowLevelKind")->text(), QString::fromUtf8(c.kind)) << c.level;
        EXPECT_EQ(shown->optionsButton() != nullptr, c.hasOptions) << c.level;
        if (c.hasOptions) {
            EXPECT_EQ(shown->optionsButton()->toolTip(), QStringLiteral("Edit Options"));
            QStringList entries;
            for (QAction *action : shown->optionsMenu()->actions())
                entries << action->text();
            EXPECT_EQ(entries, QStringList({"Edit", "Page Access", "Activity Access"}));
        }
    }
}

TEST_F(LoginControlsTest, TheLevelFilterAndTheSearchCombineAndTheSearchIsMatchedLiterally)
{
    LoginControlsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The id is read before the reset, so the log afterwards holds only the filter's request.
    const std::string frontDesk = idOf(1, QStringLiteral("Front Desk")).toStdString();
    server.reset();

    // The filter button opens the scaffold's end drawer, which holds the level combo.
    QTest::mouseClick(on<BaseTabDisplayArea>(view, "tabDisplayArea0")->filterButton(), Qt::LeftButton);
    EXPECT_TRUE(view->scaffold()->endDrawer().isOpen());
    QComboBox *box = view->accessLevelField()->comboBox();
    QStringList offered;
    for (int index = 0; index < box->count(); ++index)
        offered << box->itemText(index);
    // The combo offers All first, then the levels in list order.
    EXPECT_EQ(offered, QStringList({"All", "Administrator", "Front Desk", "Manager"}));
    box->setCurrentIndex(box->findText(QStringLiteral("Front Desk")));
    // setCurrentIndex alone emits no activated signal in Qt, so the test emits it as a user's pick
    // would.
    emit box->activated(box->currentIndex());
    waitForScreen();
    // The global filter holds the chosen level's id, not its name.
    EXPECT_EQ(global.accessLevelFilter.get().toStdString(), frontDesk);
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Staff Info @ Front Desk"));
    const Json ofFrontDesk = {{"accessLevel", frontDesk}};
    // The level condition comes first under $and, ahead of the status condition.
    expectSameInOrder(onlyRequestTo(QStringLiteral("common/getAll")).json(),
                      staffBody(Json::array({ofFrontDesk, {{"status", 1}}})));
    EXPECT_EQ(rowTitles(0), QStringList({"Ravi Kumar"}));

    // Builds the condition a staff search sends while the level filter is on. It has three parts
    // in order: the level, an $or over staffName and staffContact with one case-insensitive regex,
    // then status 1.
    const auto where = [&](const char *pattern) {
        const Json regex = {{"$regex", pattern}, {"$options", "i"}};
        return Json::array({ofFrontDesk,
                            {{"$or", Json::array({{{"staffName", regex}}, {{"staffContact", regex}}})}},
                            {{"status", 1}}});
    };
    const QString contact = server.demoAccount().limitedContact;
    // Each case gives the typed text, the pattern expected after escaping, and the rows left. For
    // example, typing r.v must send r\.v, so the dot matches only a dot and no row is found. In
    // the bracket case, the bracket, bar, dot and star are each escaped.
    const struct {
        QString typed;
        std::string pattern;
        QStringList rows;
    } cases[] = {
        {QStringLiteral("RAVI"), "RAVI", {"Ravi Kumar"}},
        {contact.mid(2, 4), contact.mid(2, 4).toStdString(), {"Ravi Kumar"}},  // the contact
        {QStringLiteral("r.v"), "r\\.v", {}},                                  // a dot is a dot
        {QStringLiteral("(Ravi|.*"), "\\(Ravi\\|\\.\\*", {}},
        {QStringLiteral("Asha"), "Asha", {}},  // of another level
    };
    // The log is reset for each case, so exactly one list request must follow each search.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        server.reset();
        search(0, c.typed);
        waitForScreen();
        expectSameInOrder(onlyRequestTo(QStringLiteral("common/getAll")).json(), staffBody(where(c.pattern.c_str())));
        EXPECT_EQ(rowTitles(0), c.rows);
    }

    // The levels' search, matched literally too.
    tapTab(1);
    // The levels tab is waited on again before searching it.
    waitForScreen();
    const struct {
        const char *typed;
        const char *pattern;
        QStringList rows;
    } levelCases[] = {{"desk", "desk", {"Front Desk"}}, {"M+", "M\\+", {}}, {"a", "a", {"Administrator", "Manager"}}};
    for (const auto &c : levelCases) {
        SCOPED_TRACE(c.typed);
        server.reset();
        search(1, QString::fromUtf8(c.typed));
        waitForScreen();
        expectSameInOrder(onlyRequestTo(QStringLiteral("common/getAll")).json(),
                          levelsBody(Json::array({{{"accessName", {{"$regex", c.pattern}, {"$options", "i"}}}},
                                                  {{"status", {{"$ne", 0}}}}})));
        EXPECT_EQ(rowTitles(1), c.rows);
    }

    // The choice outlives the screen.
    leaveTo(kHome);
    // The log is cleared before coming back, so the returning screen's reads are its own.
    server.reset();
    view = openScreen();
    ASSERT_NE(view, nullptr);
    // After coming back, the filter kept in the global store applies again: the title, the rows
    // and the combo text all follow it.
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Staff Info @ Front Desk"));
    EXPECT_EQ(rowTitles(0), QStringList({"Ravi Kumar"}));
    EXPECT_EQ(view->accessLevelField()->comboBox()->currentText(), QStringLiteral("Front Desk"));

    // "All" again lists every level's staff.
    box = view->accessLevelField()->comboBox();
    // Index 0 is All, which the combo lists before any level.
    box->setCurrentIndex(0);
    emit box->activated(0);
    waitForScreen();
    // Choosing All clears the stored filter to an empty string.
    EXPECT_EQ(global.accessLevelFilter.get(), QString());
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Staff Info @ All"));
    EXPECT_EQ(rowTitles(0).size(), 3);
}

// A filter chosen for a level removed since lists every level's staff, as its title says.
TEST_F(LoginControlsTest, AFilterOfALevelNoLongerListedFiltersNothingAndSaysAll)
{
    // A stored filter id that no listed level has.
    global.accessLevelFilter.set(QStringLiteral("0123456789abcdef01234567"));
    LoginControlsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Staff Info @ All"));
    const auto reads = server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(reads.size(), 2u);
    // The staff read carries no level condition at all, so every live login is listed.
    expectSameInOrder(reads[1].json(), staffBody(kLiveStaff));
    EXPECT_EQ(rowTitles(0).size(), 3);
    // The unknown filter is also cleared from the global store, so it does not come back on the
    // next visit.
    EXPECT_EQ(global.accessLevelFilter.get(), QString());
}

TEST_F(LoginControlsTest, ANewLoginNeedsAPasswordAndAContactTheSignInAccepts)
{
    LoginControlsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The controller's list request is kept. The insert must be that same body with useData and
    // useForPassword appended, in that key order.
    const Json listBody = controller()->fetchTab1;
    const std::string manager = idOf(1, QStringLiteral("Manager")).toStdString();
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("New Staff Info"));
    // A new login has no record to delete and no password switch or login removal, only a plain
    // password field.
    EXPECT_FALSE(offersDelete());
    EXPECT_FALSE(shows("enablePassword"));
    EXPECT_FALSE(shows("removeLogin"));
    EXPECT_TRUE(shows("staffPassword"));
    EXPECT_EQ(on<forms::TextField>(form, "staffPassword")->lineEdit()->echoMode(), QLineEdit::Password);
    // The contact field has its own line edit, found as staffContactEdit, with a sample number as
    // its placeholder.
    EXPECT_EQ(on<QLineEdit>(form, "staffContactEdit")->placeholderText(), QStringLiteral("9876543210"));
    // Enter moves on from field to field, as on the sign-in screen.
    QLineEdit *name = on<forms::TextField>(form, "staffName")->lineEdit();
    // Return moves focus from the name to the contact, then from the contact to the password.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form->window()->focusWidget(), on<QLineEdit>(form, "staffContactEdit"));
    QTest::keyClick(on<QLineEdit>(form, "staffContactEdit"), Qt::Key_Return);
    EXPECT_EQ(form->window()->focusWidget(), on<forms::TextField>(form, "staffPassword")->lineEdit());

    // Empty, short or too-short entries never reach the server, each with its reason.
    save();
    // Pending events are processed before the error texts are read.
    QCoreApplication::processEvents();
    // With nothing entered, the level is reported empty and the empty contact fails as
    // non-numeric.
    EXPECT_EQ(on<forms::Field>(form, "accessLevel")->errorText(), QStringLiteral("This field cannot be empty."));
    EXPECT_EQ(on<forms::Field>(form, "staffContact")->errorText(), QStringLiteral("Value must be numeric."));
    choose("accessLevel", QStringLiteral("Manager"));
    type("staffName", QStringLiteral("Neha Rao"));
    type("staffContact", QStringLiteral("98x765"));  // only the digits stay: five of them
    // abc12 has five characters, one below the password's minimum of 6. Together with the
    // five-digit contact, this save must fail on both fields.
    type("staffPassword", QStringLiteral("abc12"));
    save();
    QCoreApplication::processEvents();
    EXPECT_EQ(on<forms::Field>(form, "staffContact")->errorText(),
              QStringLiteral("A contact needs at least 6 digits to sign in with."));
    EXPECT_EQ(on<forms::Field>(form, "staffPassword")->errorText(),
              QStringLiteral("Value must have a length greater than or equal to 6."));
    // The failed saves sent no insert at all.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());

    // A ten-digit contact and a nine-character password pass both minimums.
    type("staffContact", QStringLiteral("9000056789"));
    type("staffPassword", QStringLiteral("neha-pass"));
    saveAndReturn();
    const auto insert = onlyRequestTo(QStringLiteral("common/insertOne"));
    EXPECT_EQ(insert.method, "POST");
    // useData must start with profileImage, empty here, then accessLevel as the Manager level's
    // id, then name, contact and password.
    Json expected = listBody;
    expected["useData"] = {{"profileImage", ""},
                           {"accessLevel", manager},
                           {"staffName", "Neha Rao"},
                           {"staffContact", "9000056789"},
                           {"staffPassword", "neha-pass"}};
    expected["useForPassword"] = "staffPassword";
    expectSameInOrder(insert.json(), expected);
    // After saving a staff record, the screen is back on tab 0.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 0}}));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    // The reload after the insert already lists the new login.
    EXPECT_TRUE(rowTitles(0).contains(QStringLiteral("Neha Rao")));
    // The new login signs in with what was entered.
    ASSERT_NO_FATAL_FAILURE(signInAs(QStringLiteral("9000056789"), QStringLiteral("neha-pass")));
}

TEST_F(LoginControlsTest, AnEditKeepsThePasswordUnlessChangedAndRemovesLoginsOnlyOfOthers)
{
    LoginControlsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    const Json listBody = controller()->fetchTab1;
    const QString ravi = idOf(0, QStringLiteral("Ravi Kumar"));
    const std::string frontDesk = idOf(1, QStringLiteral("Front Desk")).toStdString();
    const QString contact = server.demoAccount().limitedContact;
    // A sign-in token for this login, taken before the edit.
    const QString raviToken = server.signIn(contact);
    server.reset();

    editStaff(QStringLiteral("Ravi Kumar"));
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("Edit Staff Info"));
    // formEditReference holds the id of the record the form edits.
    EXPECT_EQ(controller()->formEditReference.get(), ravi);
    // The Front Desk login is of a custom level, so delete is offered.
    EXPECT_TRUE(offersDelete()) << "a custom level's login may be deleted";
    EXPECT_FALSE(shows("staffPassword"));
    EXPECT_TRUE(shows("removeLogin"));
    // Ticking enablePassword shows the password field, and unticking hides it again. As the body
    // below shows, the hidden password is not sent.
    tick("enablePassword");
    EXPECT_TRUE(shows("staffPassword"));
    type("staffPassword", QStringLiteral("typed-then-hidden"));
    tick("enablePassword");
    EXPECT_FALSE(shows("staffPassword"));
    type("staffName", QStringLiteral("Ravi K"));
    // With removeLogin ticked, the update sends loginToken as an empty array.
    tick("removeLogin");
    saveAndReturn();

    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(update.method, "PUT");
    // The update body is the list body plus useData, useForPassword and the record's id as
    // useUpdateWhere. It has no staffPassword, because the switch was left off.
    Json expected = listBody;
    expected["useData"] = {{"profileImage", ""},         {"accessLevel", frontDesk},
                           {"staffName", "Ravi K"},      {"staffContact", contact.toStdString()},
                           {"enablePassword", false},    {"removeLogin", true},
                           {"loginToken", Json::array()}};
    expected["useForPassword"] = "staffPassword";
    expected["useUpdateWhere"] = ravi.toStdString();
    expectSameInOrder(update.json(), expected);
    EXPECT_TRUE(rowTitles(0).contains(QStringLiteral("Ravi K")));
    // No password was sent, so the stored one still signs in.
    EXPECT_FALSE(server.signIn(contact).isEmpty()) << "the stored password still signs in";
    EXPECT_FALSE(raviToken.isEmpty());

    // A changed password is sent; unticked "Remove All Logins" sends no "loginToken".
    server.reset();
    editStaff(QStringLiteral("Ravi K"));
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    tick("enablePassword");
    type("staffPassword", QStringLiteral("ravi-new-pass"));
    saveAndReturn();
    // The second edit leaves removeLogin unticked and sends the new password.
    const Json changed = onlyRequestTo(QStringLiteral("common/updateOne")).json();
    EXPECT_EQ(changed["useData"].value("staffPassword", ""), "ravi-new-pass");
    EXPECT_FALSE(changed["useData"].contains("loginToken"));
    // Signing in with the new password through the real endpoint shows it was stored.
    ASSERT_NO_FATAL_FAILURE(signInAs(contact, QStringLiteral("ravi-new-pass")));
}

TEST_F(LoginControlsTest, TheOwnLoginOffersNoRemovalAndTheAdministratorLevelNoDelete)
{
    ASSERT_NE(openScreen(), nullptr);
    const QString own = global.staffInfo->staffName();
    // The test needs the owner's level status to be 2 before going on.
    ASSERT_EQ(global.staffInfo->accessLevel().status(), 2);
    server.reset();

    // The owner's own row, found by the signed-in staff name.
    editStaff(own);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    // Neither removing its own logins nor deleting is offered on the owner's own record.
    EXPECT_FALSE(shows("removeLogin"));
    EXPECT_FALSE(offersDelete());
    // The level dropdown holds the owner's level id.
    EXPECT_EQ(shownValues(form)["accessLevel"], global.staffInfo->accessLevel().id().toStdString());
    saveAndReturn();
    const Json sent = onlyRequestTo(QStringLiteral("common/updateOne")).json();
    // A save of the own record sends neither removeLogin nor loginToken.
    EXPECT_FALSE(sent["useData"].contains("loginToken"));
    EXPECT_FALSE(sent["useData"].contains("removeLogin"));
}

// The rights editors show a map as the rights check reads it: a key the map lacks allows.
TEST_F(LoginControlsTest, TheRightsEditorsTickWhatTheMapsAllowAndSaveEveryKey)
{
    // Sparse denies two pages and one activity, and stores no other key.
    const std::string sparse = insertLevel({{"accessName", "Sparse"},
                                            {"pageControls", {{"birthday", false}, {"purpose", false}}},
                                            {"activityControls", {{"edit_data", false}}}});
    // Blank stores both maps empty, so by the rule above every key allows.
    const std::string empty =
        insertLevel({{"accessName", "Blank"}, {"pageControls", Json::object()}, {"activityControls", Json::object()}});
    // The route argument opens the screen straight on the levels tab.
    ASSERT_NE(openScreen({{QStringLiteral("tab"), 1}}), nullptr);
    const Json listBody = controller()->fetchTab2;

    const struct {
        const char *level;
        std::string id;
        Json pages;       // the page editor's values as shown
        Json activities;  // the activity editor's values as shown
    } cases[] = {
        {"Sparse", sparse, nullptr, {{"add_data", true}, {"edit_data", false}, {"delete_data", true}}},
        {"Blank", empty, nullptr, {{"add_data", true}, {"edit_data", true}, {"delete_data", true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        // Expected page values have all sixteen menu ids. They are false only for Sparse's
        // birthday and purpose, and true for every key the stored map lacks.
        Json pages = Json::object();
        for (const std::string &id : kMenuIds)
            pages[id] = !(std::string(c.level) == "Sparse" && (id == "birthday" || id == "purpose"));

        server.reset();
        levelOption(QString::fromUtf8(c.level), "pageAccessAction");
        commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("Edit Page Access Controls"));
        // Only the page editor's flag is set while the page form is open.
        EXPECT_TRUE(controller()->editingPageControls);
        EXPECT_FALSE(controller()->editingActivityControls);
        expectSameInOrder(shownValues(form), pages);
        EXPECT_FALSE(offersDelete());
        // The save sends only pageControls with the full map, addressed by the level's id, with
        // skipMiddleWare set.
        saveAndReturn();
        Json expected = listBody;
        expected["useData"] = {{"pageControls", pages}};
        expected["useUpdateWhere"] = c.id;
        expected["skipMiddleWare"] = true;
        expectSameInOrder(onlyRequestTo(QStringLiteral("common/updateOne")).json(), expected);
        // The page-rights save returns to tab 1.
        EXPECT_EQ(controller()->selectedTab.get(), 1);

        server.reset();
        levelOption(QString::fromUtf8(c.level), "activityAccessAction");
        form = ::test::waitForForm(router, kFormPage);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("Edit Activity Access Controls"));
        EXPECT_TRUE(controller()->editingActivityControls);
        EXPECT_FALSE(controller()->editingPageControls);
        expectSameInOrder(shownValues(form), c.activities);
        saveAndReturn();
        // The same expected body is reused, with only useData swapped for the activity map.
        expected["useData"] = {{"activityControls", c.activities}};
        expectSameInOrder(onlyRequestTo(QStringLiteral("common/updateOne")).json(), expected);

        // Saved unchanged, the stored maps allow what they allowed before.
        const Json level = stored("AccessLevel", {{"_id", c.id}});
        EXPECT_EQ(level["pageControls"], pages);
        EXPECT_EQ(level["activityControls"], c.activities);
    }
}

TEST_F(LoginControlsTest, ALevelMadeRenamedAndGivenRightsDecidesWhatItsStaffSee)
{
    ASSERT_NE(openScreen({{QStringLiteral("tab"), 1}}), nullptr);
    // The list body is taken once the levels tab has loaded.
    Json listBody = controller()->fetchTab2;

    // Made: may do everything, sees every page.
    QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("New Access Level"));
    EXPECT_EQ(on<QLineEdit>(form, "accessNameEdit")->placeholderText(), QStringLiteral("Admin/Manager/Reception"));
    type("accessName", QStringLiteral("Coach"));
    saveAndReturn();
    Json expected = listBody;
    // A new level sends all three activities true and no page map. The stored pageControls is then
    // an empty object, which allows every page.
    expected["useData"] = {{"activityControls", {{"add_data", true}, {"edit_data", true}, {"delete_data", true}}},
                           {"accessName", "Coach"}};
    expectSameInOrder(onlyRequestTo(QStringLiteral("common/insertOne")).json(), expected);
    // After a level save, the screen is back on tab 1.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));
    ASSERT_TRUE(rowTitles(1).contains(QStringLiteral("Coach")));
    const std::string coach = idOf(1, QStringLiteral("Coach")).toStdString();
    // The stored pageControls of the new level is an empty object.
    EXPECT_EQ(stored("AccessLevel", {{"_id", coach}})["pageControls"], Json::object());

    // Renamed after an editor was opened and left: the name form writes no rights map.
    levelOption(QStringLiteral("Coach"), "pageAccessAction");
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    // Going back to the screen leaves the editor unsaved. The name form opened next must not carry
    // its pageControls.
    leaveTo(kScreen, {{QStringLiteral("tab"), 1}});
    ASSERT_NE(waitForScreen(), nullptr);
    // The list body is read again after the screen has reloaded.
    listBody = controller()->fetchTab2;
    server.reset();
    levelOption(QStringLiteral("Coach"), "editLevelAction");
    form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(controller()->editingPageControls);
    EXPECT_FALSE(offersDelete());
    type("accessName", QStringLiteral("Coaches"));
    saveAndReturn();
    expected = listBody;
    // The rename sends only accessName for the level's id.
    expected["useData"] = {{"accessName", "Coaches"}};
    expected["useUpdateWhere"] = coach;
    expectSameInOrder(onlyRequestTo(QStringLiteral("common/updateOne")).json(), expected);

    // Given rights: no payments, birthdays, assistant, logins or settings; no deletes.
    levelOption(QStringLiteral("Coaches"), "pageAccessAction");
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    // The page editor shows every page ticked for an empty map, so each tick here turns a page
    // off, home included.
    for (const char *id :
         {"paymentRecord", "birthday", "artificialIntelligence", "loginControls", "bizSettings", "home"})
        tick(id);
    saveAndReturn();
    levelOption(QStringLiteral("Coaches"), "activityAccessAction");
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    // One tick turns deletes off and leaves add and edit on.
    tick("delete_data");
    saveAndReturn();

    // A login of the level, added through the staff form.
    tapTab(0);
    // The staff tab's reload must finish before its add button is used.
    ASSERT_NE(waitForScreen(), nullptr);
    QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    choose("accessLevel", QStringLiteral("Coaches"));
    type("staffName", QStringLiteral("Kiran Das"));
    type("staffContact", QStringLiteral("9000067890"));
    type("staffPassword", QStringLiteral("kiran-pass"));
    saveAndReturn();
    leaveTo(QStringLiteral("/not-found"));

    // The new login signs in through the real endpoint, and its level's rights are loaded into the
    // global state.
    ASSERT_NO_FATAL_FAILURE(signInAs(QStringLiteral("9000067890"), QStringLiteral("kiran-pass")));
    EXPECT_EQ(global.staffInfo->accessLevel().accessName(), QStringLiteral("Coaches"));
    QStringList top, side;
    // Top items are collected by id. Side items are collected by id, with children written as
    // parent/child.
    for (const ConnectedScreen &entry : global.topMenuItems)
        top << entry.id;
    for (const ConnectedScreen &entry : global.sideMenuItems) {
        side << entry.id;
        for (const ConnectedScreen &child : entry.children)
            side << entry.id + u'/' + child.id;
    }
    // home was unticked, yet the top menu still lists it along with the other four.
    EXPECT_EQ(top, QStringList({"home", "registerEnquiry", "renewedPending", "activeExpiring", "expiredNonactive"}))
        << "the five top tabs whatever the map says";
    // The side menu keeps only the allowed pages. The allowed children of master appear under it.
    EXPECT_EQ(side, QStringList({"attendance", "generalNotes", "master", "master/purpose", "master/planExercise",
                                 "master/packPayments"}));
    // Add and edit stay allowed, delete does not, and the login controls page is denied.
    EXPECT_TRUE(global.isAddAllowed());
    EXPECT_TRUE(global.isEditAllowed());
    banners.banners.clear();
    EXPECT_FALSE(global.isDeleteAllowed());
    EXPECT_FALSE(global.isPageAllowed(Routes::LOGIN_CONTROLS));
}

// The client offers the forms to a level whose record rights allow them; only the
// server knows that giving levels and rights is the administrator level's alone.
// New logins, new levels, a level's rights and another login's level, password or sign-ins
// are taken from the administrator level only: a Manager is told so before any form opens,
// and an edit of another login leaves those out, not to be refused after all the typing.
TEST_F(LoginControlsTest, AManagerIsToldBeforeAnyFormWhatOnlyAnAdministratorMayDo)
{
    // The login, the level and the level count are read as the owner before switching logins.
    const Json ravi = stored("AdminStaff", {{"staffName", "Ravi Kumar"}});
    const Json frontDesk = stored("AccessLevel", {{"accessName", "Front Desk"}});
    const Json levelsBefore =
        server.call(QStringLiteral("common/getAll"), {{"useModel", "AccessLevel"}}, token).body["data"]["docs"];
    // The admin contact signs in at the Manager level, which the next line requires.
    ASSERT_NO_FATAL_FAILURE(signInAs(server.demoAccount().adminContact));
    ASSERT_EQ(global.staffInfo->accessLevel().accessName(), QStringLiteral("Manager"));
    ASSERT_NE(openScreen(), nullptr);

    // Each case is one action only the administrator level may take, paired with the controller's
    // message for it.
    const struct {
        const char *what;
        std::function<void()> open;
        QString reason;
    } cases[] = {
        {"a new login", [this] { QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton); },
         LoginControlsController::kOnlyAdministratorsAddLogins},
        {"a new level",
         [this] {
             tapTab(1);
             QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton);
         },
         LoginControlsController::kOnlyAdministratorsAddLevels},
        {"page rights", [this] { levelOption(QStringLiteral("Front Desk"), "pageAccessAction"); },
         LoginControlsController::kOnlyAdministratorsGiveRights},
        {"record rights", [this] { levelOption(QStringLiteral("Front Desk"), "activityAccessAction"); },
         LoginControlsController::kOnlyAdministratorsGiveRights},
    };
    // Each attempt must leave the router on the screen and raise exactly one warning with that
    // reason. Both editor flags must stay off.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        banners.banners.clear();
        c.open();
        QCoreApplication::processEvents();
        EXPECT_EQ(router.current().name, kScreen) << "no form opens";
        ASSERT_EQ(banners.banners.size(), 1u);
        EXPECT_EQ(banners.banners[0].message, c.reason);
        EXPECT_EQ(banners.banners[0].type, BannerType::Warning);
        EXPECT_FALSE(controller()->editingPageControls);
        EXPECT_FALSE(controller()->editingActivityControls);
    }

    // The level's name is the Manager's to change, as the server agrees.
    levelOption(QStringLiteral("Front Desk"), "editLevelAction");
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    type("accessName", QStringLiteral("Front Desk Team"));
    ASSERT_NO_FATAL_FAILURE(saveAndReturn());
    EXPECT_EQ(stored("AccessLevel", {{"_id", frontDesk["_id"]}})["accessName"], "Front Desk Team");

    tapTab(0);
    editStaff(QStringLiteral("Ravi Kumar"));
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    // On another login's form, the level dropdown is disabled, and its tooltip gives the
    // controller's reason.
    auto *level = on<forms::DropDownField>(formPage(), "accessLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->comboBox()->isEnabled());
    EXPECT_EQ(level->toolTip(), LoginControlsController::kOnlyAdministratorsChangeLevels);
    // The password and login-removal fields are absent for another login.
    EXPECT_FALSE(shows("enablePassword"));
    EXPECT_FALSE(shows("staffPassword"));
    EXPECT_FALSE(shows("removeLogin"));
    type("staffName", QStringLiteral("Ravi K"));
    ASSERT_NO_FATAL_FAILURE(saveAndReturn());
    const Json renamed = stored("AdminStaff", {{"_id", ravi["_id"]}});
    EXPECT_EQ(renamed["staffName"], "Ravi K");
    // The stored level of the edited login is unchanged after the save.
    EXPECT_EQ(renamed["accessLevel"]["_id"], ravi["accessLevel"]["_id"]);

    // The Manager's own password stays the Manager's to change.
    editStaff(global.staffInfo->staffName());
    // On the Manager's own form, the password switch shows and removal does not, and the level
    // stays locked.
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    EXPECT_TRUE(shows("enablePassword"));
    EXPECT_FALSE(shows("removeLogin"));
    EXPECT_FALSE(on<forms::DropDownField>(formPage(), "accessLevel")->comboBox()->isEnabled());

    // The level count read as the owner matches the count taken before.
    Json levelsAfter =
        server.call(QStringLiteral("common/getAll"), {{"useModel", "AccessLevel"}}, token).body["data"]["docs"];
    EXPECT_EQ(levelsAfter.size(), levelsBefore.size()) << "no level was added";
    // No staff record under that name exists on the server.
    EXPECT_TRUE(stored("AdminStaff", {{"staffName", "Intruder"}}).is_null());
}

// A level without the edit right opens no editor and no edit form; without the add right,
// no new record form.
TEST_F(LoginControlsTest, WithoutTheRecordRightsNoFormOpens)
{
    // Viewer has all three record rights off and an empty page map.
    const std::string viewer =
        insertLevel({{"accessName", "Viewer"},
                     {"pageControls", Json::object()},
                     {"activityControls", {{"add_data", false}, {"edit_data", false}, {"delete_data", false}}}});
    // A login of Viewer is made as the owner, and the test then signs in as it.
    insertLogin("Vijay Viewer", "9000089012", viewer);
    ASSERT_NO_FATAL_FAILURE(signInAs(QStringLiteral("9000089012")));
    // The test starts on the levels tab, where the first four cases act.
    ASSERT_NE(openScreen({{QStringLiteral("tab"), 1}}), nullptr);

    // Cases run in order. The staff-login case switches to tab 0, and the last case clicks the add
    // button on the tab that case left open.
    const struct {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        {"page rights", [this] { levelOption(QStringLiteral("Front Desk"), "pageAccessAction"); }},
        {"record rights", [this] { levelOption(QStringLiteral("Front Desk"), "activityAccessAction"); }},
        {"level name", [this] { levelOption(QStringLiteral("Front Desk"), "editLevelAction"); }},
        {"new level", [this] { QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton); }},
        {"staff login",
         [this] {
             tapTab(0);
             waitForScreen();
             editStaff(QStringLiteral("Ravi Kumar"));
         }},
        {"new staff login", [this] { QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton); }},
    };
    // Each attempt must leave the screen shown, with one Limited Access! banner. formEditReference
    // must read "0", and both editor flags must stay off.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        banners.banners.clear();
        c.open();
        QCoreApplication::processEvents();
        EXPECT_EQ(router.current().name, kScreen);
        ASSERT_EQ(banners.banners.size(), 1u);
        EXPECT_EQ(banners.banners[0].message, QStringLiteral("Limited Access!"));
        EXPECT_EQ(controller()->formEditReference.get(), QStringLiteral("0"));
        EXPECT_FALSE(controller()->editingPageControls);
        EXPECT_FALSE(controller()->editingActivityControls);
    }
}

TEST_F(LoginControlsTest, TheLayoutIsSoundOnBothTabsTheFiltersAndEveryForm)
{
    LoginControlsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // Resizes the router's view to the window. It is handed to each layout check.
    const auto followWindow = [this] { router.view()->resize(window.size()); };
    // Both tabs are checked after their reloads finish.
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        tapTab(tab);
        ASSERT_NE(waitForScreen(), nullptr);
        ::test::expectLayoutSound(&window, followWindow);
    }
    tapTab(0);
    ASSERT_NE(waitForScreen(), nullptr);
    {
        // A virtual clock lets the test advance the drawer by its full slide duration before
        // checking the layout.
        services::VirtualClock clock;
        QTest::mouseClick(on<BaseTabDisplayArea>(screen(), "tabDisplayArea0")->filterButton(), Qt::LeftButton);
        clock.advance(ui::Drawer::kSlideDuration);
        ::test::expectLayoutSound(&window, followWindow);
    }

    // One opener per form. The edit-login case also ticks enablePassword, so the password field is
    // laid out too.
    const struct {
        const char *what;
        std::function<void()> open;
    } forms[] = {
        {"new login", [this] { QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton); }},
        {"login",
         [this] {
             editStaff(QStringLiteral("Ravi Kumar"));
             ::test::waitForForm(router, kFormPage);
             tick("enablePassword");
         }},
        {"level name", [this] { levelOption(QStringLiteral("Manager"), "editLevelAction"); }},
        {"page rights", [this] { levelOption(QStringLiteral("Manager"), "pageAccessAction"); }},
        {"record rights", [this] { levelOption(QStringLiteral("Manager"), "activityAccessAction"); }},
    };
    // Each form starts from a fresh return to the screen, so one form's state does not reach the
    // next check.
    for (const auto &c : forms) {
        SCOPED_TRACE(c.what);
        leaveTo(kScreen);
        ASSERT_NE(waitForScreen(), nullptr);
        c.open();
        ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
        ::test::expectLayoutSound(&window, followWindow);
    }
}

}  // namespace
