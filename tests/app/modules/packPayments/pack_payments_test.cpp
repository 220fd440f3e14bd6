/*
 * Drives the pack payments screen in a real window against the test server: first opening, tab
 * choice, the duration filter, search, adding, editing and deleting packages and payment methods,
 * failed and late saves, row contents, layout and access rights. The fixture signs in, loads the
 * working data and shows the home page, so each test enters the screen by navigation and then
 * waits in waitForScreen until both tabs have loaded. Request bodies are compared as dumps of
 * ordered JSON built by packagesBody, methodsBody and masterListsBody, so key order counts as much
 * as values. server.reset() empties the request log before a step, so onlyRequestTo and requestsTo
 * see only what that step sent. The controller is found in the state registry, and the global
 * controller holds the master lists that are fetched again after each successful save or delete.
 */
#include "app/dataModels/gym_packages.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "app/modules/packPayments/views/pack_payments_rows.h"
#include "app/modules/packPayments/views/pack_payments_view.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/pickers.h"
#include "platform/ui/drawer.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/list_search.h"
#include "support/picture_file.h"
#include "support/screen_window_client.h"
#include "support/wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using packPayments::PackPaymentsView;

// The screen under test, the generic form page that adding and editing open, and the home page
// used to leave the screen and come back.
const QString kScreen = QStringLiteral("/dashboard/pack-payments");
const QString kFormPage = QStringLiteral("/dashboard/common-area");
const QString kHome = QStringLiteral("/dashboard/home-page");

// The demo club's live packages by unit, and its payment methods, in name order.
const QStringList kMonthPackages = {"Annual Gold", "Half-Yearly Pro", "Monthly Basic", "Personal Training",
                                    "Quarterly Plus"};
// The only live package counted in days, which is what the Days filter lists.
const QStringList kDayPackages = {"15-Day Trial"};
// Listed in methodName order, the sort that methodsBody asks for.
const QStringList kMethods = {"Bank Transfer", "Card", "Cash", "UPI"};

// The exact getAll body of the packages tab. Because ordered_json dumps keys in insertion order
// and tests compare dumps, the key order here must match the app's. The conditions always sit
// under one "$and".
Json packagesBody(const Json &conditions, int page = 1)
{
    return {{"useModel", "GymPackage"},           {"useSort", "packageName"}, {"useMessage", "Pack Info"},
            {"useWhere", {{"$and", conditions}}}, {"useLimit", 1000},         {"usePage", page}};
}

// The same body for the payment methods tab, which is always read from page 1.
Json methodsBody(const Json &conditions)
{
    return {{"useModel", "PaymentMethod"},        {"useSort", "methodName"}, {"useMessage", "Payment Method"},
            {"useWhere", {{"$and", conditions}}}, {"useLimit", 1000},        {"usePage", 1}};
}

// The packages tab's default conditions: the unit first, then the live status. A search puts its
// "$or" between these two, so the order matters in the dumped comparison.
Json monthsOnly()
{
    return Json::array({{{"packageDurationUnit", "Months"}}, {{"status", 1}}});
}

// The one "common/getMultipleAll" of the master lists, as the working-data load sends it.
Json masterListsBody()
{
    // One entry of "useData", with its keys in the order model, where, sort.
    const auto request = [](const char *model, Json where, const char *sort) {
        return Json{{"useModel", model}, {"useWhere", std::move(where)}, {"useSort", sort}};
    };
    // The live-status condition shared by all four lists; Purpose also needs entryType MASTER,
    // combined with it under "$and".
    const Json live = {{"status", 1}};
    // The four lists in the order the load sends them: payment methods, purposes, packages,
    // exercise plans.
    return {
        {"useData",
         Json::array({request("PaymentMethod", live, "methodName"),
                      request("Purpose", {{"$and", Json::array({{{"entryType", "MASTER"}}, live})}}, "purposeName"),
                      request("GymPackage", live, "packageName"), request("ExercisePlan", live, "exercisePlanName")})}};
}

// Each test starts signed in on the home page with the working data loaded. The helpers find
// widgets by object name and read the screen's state from its controller rather than from the
// drawn widgets.
class PackPaymentsTest : public ::test::ScreenWindowClient {
protected:
    PackPaymentsTest() : ScreenWindowClient(PicturesAtEnd::NotAwaited) {}

    void SetUp() override
    {
        ::test::SignedInClient::SetUp();
        // The token is stored before the working data loads, so that load runs as the signed-in
        // account.
        StorageHelper::write(QStringLiteral("token"), server.signIn());
        // If the load hit a fatal assertion, SetUp stops here and the test does not run on
        // half-loaded data.
        ASSERT_NO_FATAL_FAILURE(loadWorkingData());
        // Starting from home means each openScreen is a real navigation that starts the screen's
        // loads.
        showHomeInWindow();
    }

    // The screen shown, once both tabs have loaded.
    PackPaymentsView *openScreen(const nav::RouteArguments &arguments = {})
    {
        // The arguments reach the screen through the route, for example {"tab": 1}.
        leaveTo(kScreen, arguments);
        return waitForScreen();
    }

    // Used both after opening and after any step that reloads a tab. If the condition never holds,
    // the failure is recorded and screen() may return null, which callers check with ASSERT_NE.
    PackPaymentsView *waitForScreen()
    {
        // The loads start once the page is on screen, when the title gains its unit.
        EXPECT_EVENTUALLY(screen() && controller()->tab1Title.get().startsWith(QStringLiteral("Packages @"))
                          && !controller()->isLoadingTab1.get() && !controller()->isLoadingTab2.get()
                          && !global.isSubmitting.get());
        // Flushes deferred deletions so that widgets of a replaced page are gone before later
        // lookups by object name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen();
    }

    // Null when no pack payments view is shown on its route.
    PackPaymentsView *screen() const { return shownOn<PackPaymentsView>(kScreen); }

    packPayments::PackPaymentsController *controller() const
    {
        // Looked up on every call rather than kept in the fixture.
        return state::Registry::instance().find<packPayments::PackPaymentsController>();
    }

    template <typename W>
    W *on(QWidget *page, const char *name) const
    {
        // Finds a child by object name; null when there is none.
        return ::test::childNamed<W>(page, name);
    }

    // The titles of the rows a tab shows now.
    QStringList rowTitles(int tab) const
    {
        // Read from the controller's data, so rows that are not drawn yet are counted too. Tab 0
        // reads packageName and any other tab reads methodName; a record without the field gives
        // an empty title.
        QStringList titles;
        const auto members = controller()->tab(tab);
        for (int index = 0; index < members->data.get().size(); ++index) {
            const models::Record &record = *members->data.get().at(index);
            titles.append(QString::fromStdString(
                record.field(tab == 0 ? "packageName" : "methodName").value_or("").get<std::string>()));
        }
        return titles;
    }

    // The one package page asked for since the log was last reset.
    Json packagesRead() const
    {
        // A reload of both tabs also sends the methods read to common/getAll, so only the
        // GymPackage reads are kept.
        std::vector<Json> reads;
        for (const auto &read : server.requestsTo(QStringLiteral("common/getAll"))) {
            if (read.json().value("useModel", "") == "GymPackage")
                reads.push_back(read.json());
        }
        // Exactly one package read is expected; with none, a null Json is returned so the caller's
        // dump comparison fails instead of dereferencing an empty list.
        EXPECT_EQ(reads.size(), 1u);
        return reads.empty() ? Json() : reads.front();
    }

    // The package names held in the global master lists, which is what subscription forms offer.
    QStringList packageNamesInLists() const
    {
        QStringList names;
        for (const auto &package : global.gymPackages)
            names.append(package.packageName());
        return names;
    }

    void search(int tab, const QString &text)
    {
        // The two tabs' areas are named tabDisplayArea0 and tabDisplayArea1.
        auto *area = on<BaseTabDisplayArea>(screen(), tab == 0 ? "tabDisplayArea0" : "tabDisplayArea1");
        ASSERT_NE(area, nullptr);
        // Typed over the old text, so that the field is never empty on the way (an
        // emptied field reloads the tab).
        ::test::searchFor(area->searchField(), text);
    }

    // The generic form page it shows now.
    commonArea::CommonAreaView *formPage() const { return ::test::shownFormPage(window); }

    // Replaces the text of the named field on the form page shown now.
    void type(const char *field, const QString &text) { ::test::retype(formPage(), field, text); }

    // Picks the dropdown entry with this label on the form page shown now.
    void choose(const char *field, const QString &label) { ::test::chooseEntry(formPage(), field, label); }

    // What the form's fields hold now, in field order.
    static Json shownValues(commonArea::CommonAreaView *form)
    {
        // Saving the form first brings its values in line with what the widgets show; the dump
        // keeps the form's field order.
        form->form()->save();
        return form->form()->values().toJson();
    }

    // Clicks the form's save button; the result comes back asynchronously.
    void save() { QTest::mouseClick(on<QToolButton>(formPage(), "saveButton"), Qt::LeftButton); }

    // The edit button of the tab's row with this title.
    void editRow(int tab, const QString &title)
    {
        // The row index in the list is taken to be the record's index in the controller's data.
        const QStringList titles = rowTitles(tab);
        const int index = titles.indexOf(title);
        ASSERT_GE(index, 0) << title.toStdString();
        // The list must exist for the chosen tab; the row's trailing icon is its edit button.
        auto *list = on<BaseTabDisplayArea>(screen(), tab == 0 ? "tabDisplayArea0" : "tabDisplayArea1")->list();
        // The few rows of the demo club are all in view, drawn once the list has taken
        // the loaded records in.
        ASSERT_EVENTUALLY(list->rowWidget(index) && list->rowWidget(index)->findChild<ListTrailingIcon *>());
        // Clicked only after the wait above, when the row and its icon are drawn.
        QWidget *row = list->rowWidget(index);
        QTest::mouseClick(row->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    }

    Json storedPackage(const QString &name) const
    {
        // Asks the server directly with the test's token, bypassing the app, to see what is really
        // stored. Returns the first document named so, or a null Json when there is none.
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "GymPackage"}, {"useWhere", {{"packageName", name.toStdString()}}}}, token);
        // The documents of a read sit under data.docs in the reply.
        const Json &docs = reply.body["data"]["docs"];
        return docs.empty() ? Json() : docs.at(0);
    }
};

// The first load must ask for Months packages only and for every live method, and must ask for
// nothing else.
TEST_F(PackPaymentsTest, TheFirstOpeningAsksForTheMonthPackagesAndEveryMethodAndShowsThem)
{
    // Also waits for both loads, so the request log below is complete.
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);

    // Both go out at once, so the server may take them in either order.
    std::vector<std::string> reads;
    // The dumps are collected and sorted on both sides, so arrival order is ignored while each
    // body is still checked byte for byte.
    for (const auto &read : server.requestsTo(QStringLiteral("common/getAll")))
        reads.push_back(read.json().dump());
    std::sort(reads.begin(), reads.end());
    std::vector<std::string> expected = {packagesBody(monthsOnly()).dump(),
                                         methodsBody(Json::array({{{"status", 1}}})).dump()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reads, expected);
    // screenRequests counts everything the screen sent; only the two list reads are allowed.
    EXPECT_EQ(screenRequests().size(), 2u) << "nothing else is asked for";

    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Packages @ Months"));
    EXPECT_EQ(controller()->tab2Title.get(), QStringLiteral("Payment Methods"));
    EXPECT_EQ(rowTitles(0), kMonthPackages);
    EXPECT_EQ(rowTitles(1), kMethods);
    // The tab bar shows the same title as the controller.
    EXPECT_EQ(on<MyTabBar>(view, "myTabBar")->tabLabel(0)->text(), QStringLiteral("Packages @ Months"));
    EXPECT_EQ(controller()->selectedTab.get(), 0);
    EXPECT_TRUE(on<BaseTabDisplayArea>(view, "tabDisplayArea0")->isVisible());
    EXPECT_TRUE(on<BaseTabDisplayArea>(view, "tabDisplayArea0")->filterButton());
    // Only the packages tab area has a filter button.
    EXPECT_FALSE(on<BaseTabDisplayArea>(view, "tabDisplayArea1")->filterButton()) << "only packages are filtered";
    EXPECT_TRUE(view->addNewButton()->isEnabled());
    EXPECT_EQ(view->addNewButton()->toolTip(), QStringLiteral("Add New"));
}

// Integer and string forms of 0 and 1 both choose that tab; 7 and "x" both fall back to tab 0.
TEST_F(PackPaymentsTest, TheTabArgumentChoosesTheShownTab)
{
    const struct {
        QVariant tab;
        int shown;
    } cases[] = {{1, 1}, {QStringLiteral("1"), 1}, {0, 0}, {QStringLiteral("0"), 0}, {7, 0}, {QStringLiteral("x"), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab.toString().toStdString());
        // Each case reopens the screen with its own argument, without going home first.
        PackPaymentsView *view = openScreen({{QStringLiteral("tab"), c.tab}});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(controller()->selectedTab.get(), c.shown);
        EXPECT_TRUE(on<BaseTabDisplayArea>(view, c.shown == 0 ? "tabDisplayArea0" : "tabDisplayArea1")->isVisible());
    }
}

// The chosen unit lives in the global controller, so it survives leaving the screen, and clearing
// it goes back to Months.
TEST_F(PackPaymentsTest, TheDurationFilterRetitlesAndReloadsAndOutlivesTheScreen)
{
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    server.reset();

    // The filter button opens the scaffold's end drawer, which holds the duration unit field.
    QTest::mouseClick(on<BaseTabDisplayArea>(view, "tabDisplayArea0")->filterButton(), Qt::LeftButton);
    EXPECT_TRUE(view->scaffold()->endDrawer().isOpen());
    forms::DropDownField *unit = view->durationUnitField();
    EXPECT_EQ(unit->value().toString(), QStringLiteral("Months"));
    QComboBox *box = unit->comboBox();
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to
    // stand for the user's choice.
    box->setCurrentIndex(box->findText(QStringLiteral("Days")));
    emit box->activated(box->currentIndex());
    waitForScreen();

    // The filter is stored globally, and the packages tab is retitled and reloaded with the new
    // unit.
    EXPECT_EQ(global.durationUnitFilter.get(), QStringLiteral("Days"));
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Packages @ Days"));
    // Only the packages tab reloads: exactly one getAll follows the change.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/getAll")).json().dump(),
              packagesBody(Json::array({{{"packageDurationUnit", "Days"}}, {{"status", 1}}})).dump());
    EXPECT_EQ(rowTitles(0), kDayPackages);

    // Left and entered again, the screen asks for the chosen unit at once.
    leaveTo(kHome);
    server.reset();
    view = openScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Packages @ Days"));
    // Both tabs load on reopening, so packagesRead picks out the package read; it carries Days
    // straight away, with no Months read first.
    EXPECT_EQ(packagesRead().dump(),
              packagesBody(Json::array({{{"packageDurationUnit", "Days"}}, {{"status", 1}}})).dump());
    EXPECT_EQ(rowTitles(0), kDayPackages);
    EXPECT_EQ(view->durationUnitField()->value().toString(), QStringLiteral("Days"));

    // A cleared choice is "Months" again.
    server.reset();
    // The clear button beside the field removes the choice, which means Months again, and the tab
    // reloads with it.
    QTest::mouseClick(on<QToolButton>(view, "filter1DurationUnitClear"), Qt::LeftButton);
    waitForScreen();
    EXPECT_EQ(global.durationUnitFilter.get(), QStringLiteral("Months"));
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Packages @ Months"));
    EXPECT_EQ(view->durationUnitField()->value().toString(), QStringLiteral("Months"));
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/getAll")).json().dump(), packagesBody(monthsOnly()).dump());
    EXPECT_EQ(rowTitles(0), kMonthPackages);
}

TEST_F(PackPaymentsTest, ASearchStandsBetweenTheUnitAndTheStatusAndMatchesWhatWasTyped)
{
    // Builds the expected conditions: for packages the unit, then an "$or" over name and details,
    // then status; for methods the "$or" over name and remarks, then status. The "i" option makes
    // the match case-insensitive.
    const auto where = [](int tab, const char *pattern) {
        const char *first = tab == 0 ? "packageName" : "methodName";
        const char *second = tab == 0 ? "packageDetails" : "remarks";
        const Json regex = {{"$regex", pattern}, {"$options", "i"}};
        const Json any = {{"$or", Json::array({{{first, regex}}, {{second, regex}}})}};
        return tab == 0 ? Json::array({{{"packageDurationUnit", "Months"}}, any, {{"status", 1}}})
                        : Json::array({any, {{"status", 1}}});
    };
    // The pattern is the typed text with regex characters escaped: "a.n" is sent as a\.n, so it
    // matches only a real dot, and no row has one.
    const struct {
        int tab;
        const char *typed;
        const char *pattern;
        QStringList rows;
    } cases[] = {
        {0, "gold", "gold", {"Annual Gold"}},
        {0, "6 MONTHS", "6 MONTHS", {"Half-Yearly Pro"}},  // the details, in another letter case
        {0, "a.n", "a\\.n", {}},                           // a dot is a dot
        {0, "(Pro", "\\(Pro", {}},
        {1, "terminal", "terminal", {"Card"}},  // the remarks
        {1, "ca", "ca", {"Card", "Cash"}},
        {1, "U+", "U\\+", {}},
    };
    // The cases run in order on one screen, switching tabs when a case needs the other one.
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The tab is tapped only when it is not shown already.
        if (controller()->selectedTab.get() != c.tab)
            ::test::tapTab(screen(), c.tab);
        // Waiting before the reset keeps the tab switch's own load out of the log.
        waitForScreen();
        server.reset();
        // search() types over the old text so the field never passes through empty, which would
        // reload the tab.
        search(c.tab, QString::fromUtf8(c.typed));
        waitForScreen();
        // Each search sends one read for its own tab, with the pattern between the unit and the
        // status.
        const Json expected = c.tab == 0 ? packagesBody(where(0, c.pattern)) : methodsBody(where(1, c.pattern));
        EXPECT_EQ(onlyRequestTo(QStringLiteral("common/getAll")).json().dump(), expected.dump());
        // "ca" gives Card and Cash because the match is case-insensitive.
        EXPECT_EQ(rowTitles(c.tab), c.rows);
    }

    // An emptied search lists the whole tab again.
    server.reset();
    ::test::emptySearch(on<BaseTabDisplayArea>(view, "tabDisplayArea1")->searchField());
    waitForScreen();
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/getAll")).json().dump(),
              methodsBody(Json::array({{{"status", 1}}})).dump());
    EXPECT_EQ(rowTitles(1), kMethods);
}

// A new package is saved with the list body plus its data, and the master lists are fetched once
// more and offer it.
TEST_F(PackPaymentsTest, ANewPackageIsInsertedKeyByKeyThenTheMasterListsOfferIt)
{
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The controller's current packages body; the insert sends this body with useData added.
    const Json listBody = controller()->fetchTab1;
    QTemporaryDir folder;
    // Writes a PNG into the temporary folder; an empty path means it could not be written.
    const QString picture = ::test::writePicture(folder, QStringLiteral("pack.png"));
    ASSERT_FALSE(picture.isEmpty());
    // The scripted picker hands this file to the next file pick, which the upload button starts.
    services::ScriptedFilePickers pickers;
    pickers.setNextFile(picture);
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("New Pack Info"));
    // An empty new form shows empty strings in text fields and null in dropdowns, in field order.
    EXPECT_EQ(shownValues(form).dump(), Json({{"packageName", ""},
                                              {"packageDetails", ""},
                                              {"packageDurationUnit", nullptr},
                                              {"packageDuration", ""},
                                              {"packagePrice", ""},
                                              {"packageGst", nullptr},
                                              {"hsn", ""}})
                                            .dump())
        << "the fields in order, empty";
    EXPECT_EQ(on<QLineEdit>(form, "packageNameEdit")->placeholderText(), QStringLiteral("Trial Pack/Basic Pack"));
    // The upload runs asynchronously; the stored name appears in firstImageName once it has
    // finished.
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("uploadImageButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(!controller()->firstImageName.isEmpty() && !controller()->isFileUploading.get());
    type("packageName", QStringLiteral("Weekend Warrior"));
    type("packageDetails", QStringLiteral("Saturdays and Sundays"));
    choose("packageDurationUnit", QStringLiteral("Months"));
    // The duration field keeps only digits, so "2x" is sent as "2".
    type("packageDuration", QStringLiteral("2x"));  // only the digits stay
    // The price field also keeps only digits: "1,750" is sent as "1750".
    type("packagePrice", QStringLiteral("1,750"));
    // This label is sent as "EX"; the edit test shows "IN" for a stored package and "NA" for Not
    // Applicable.
    choose("packageGst", QStringLiteral("Price Excluding 18%"));
    type("hsn", QStringLiteral("999723"));
    // The uploaded file's name, kept to compare with what is sent and stored.
    const QString picturName = controller()->firstImageName;
    // After a save the app returns to the screen, which reloads.
    save();
    ASSERT_NE(waitForScreen(), nullptr);

    // onlyRequestTo fails unless exactly one insert was sent since the reset.
    const auto insert = onlyRequestTo(QStringLiteral("common/insertOne"));
    EXPECT_EQ(insert.method, "POST");
    const Json sent = insert.json();
    Json expected = listBody;
    expected["useData"] = {{"profileImage", picturName.toStdString()},
                           {"packageName", "Weekend Warrior"},
                           {"packageDetails", "Saturdays and Sundays"},
                           {"packageDurationUnit", "Months"},
                           {"packageDuration", "2"},
                           {"packagePrice", "1750"},
                           {"packageGst", "EX"},
                           {"hsn", "999723"}};
    // Compared key by key so that a failure names the differing key; the order of keys is checked
    // as well.
    ASSERT_EQ(sent.size(), expected.size());
    auto key = sent.begin();
    for (auto want = expected.begin(); want != expected.end(); ++want, ++key) {
        EXPECT_EQ(key.key(), want.key());
        EXPECT_EQ(key.value().dump(), want.value().dump()) << want.key();
    }
    // After saving a package the screen is reopened on tab 0.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 0}}));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);

    // The master lists are fetched once more, and the subscription form's lists offer it.
    EXPECT_EVENTUALLY(packageNamesInLists().contains(QStringLiteral("Weekend Warrior")));
    const auto refills = server.requestsTo(QStringLiteral("common/getMultipleAll"));
    ASSERT_EQ(refills.size(), 1u);
    EXPECT_EQ(refills[0].json().dump(), masterListsBody().dump());
    const Json stored = storedPackage(QStringLiteral("Weekend Warrior"));
    const QString id = QString::fromStdString(stored.value("_id", ""));
    // The price travels as the string "1750" but is stored as the number 1750.
    EXPECT_EQ(stored.value("packagePrice", 0.0), 1750.0);
    EXPECT_EQ(stored.value("profileImage", ""), picturName.toStdString());
    const auto offered = std::find_if(global.packageSearchItems.get().begin(), global.packageSearchItems.get().end(),
                                      [&id](const SearchableDropDown &item) { return item.id == id; });
    ASSERT_NE(offered, global.packageSearchItems.get().end());
    EXPECT_EQ(offered->mainValue, QStringLiteral("Weekend Warrior"));
    // The search key is the lowercased name, and the subtitle is the duration, the unit and the
    // price in Indian format in brackets.
    EXPECT_EQ(offered->searchKey, QStringLiteral("weekend warrior"));
    // The menu item's label is the name, a bar, then the duration and unit.
    EXPECT_EQ(offered->subtitle, QStringLiteral("2 Months [") + indianPriceFormat(1750.0) + u']');
    EXPECT_TRUE(global.packageMenuItems.get().contains(
        GlobalController::DropDownItem{QVariant(id), QStringLiteral("Weekend Warrior | 2 Months")}));
    EXPECT_TRUE(rowTitles(0).contains(QStringLiteral("Weekend Warrior"))) << "the screen reopened and reloaded";
}

// An edit sends the whole form, changed fields included, with the record's id in useUpdateWhere,
// and never inserts.
TEST_F(PackPaymentsTest, AnEditSendsTheStoredValuesChangedAndTheRecordId)
{
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    const Json before = storedPackage(QStringLiteral("Annual Gold"));
    const std::string id = before.value("_id", "");
    const Json listBody = controller()->fetchTab1;
    server.reset();

    editRow(0, QStringLiteral("Annual Gold"));
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("Edit Pack Info"));
    // While editing, formEditReference holds the record's id.
    EXPECT_EQ(controller()->formEditReference.get().toStdString(), id);
    EXPECT_EQ(shownValues(form).dump(), Json({{"packageName", "Annual Gold"},
                                              {"packageDetails", "12 Months access"},
                                              {"packageDurationUnit", "Months"},
                                              {"packageDuration", "12"},
                                              {"packagePrice", "9000"},
                                              {"packageGst", "IN"},
                                              {"hsn", "999723"}})
                                            .dump())
        << "the stored values, a whole price as the digits its field takes";
    // One digit changed in place: the rest of the price stays as it was.
    QLineEdit *price = on<forms::TextField>(form, "packagePrice")->lineEdit();
    // With the cursor after the 9, Delete removes one 0 from "9000", leaving "900", and typing 5
    // there gives "9500".
    price->setFocus();
    price->setCursorPosition(1);
    QTest::keyClick(price, Qt::Key_Delete);
    QTest::keyClicks(price, QStringLiteral("5"));
    EXPECT_EQ(price->text(), QStringLiteral("9500"));
    choose("packageGst", QStringLiteral("Not Applicable"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);

    // An update goes out with PUT; a package without a picture sends an empty profileImage.
    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(update.method, "PUT");
    Json expected = listBody;
    expected["useData"] = {{"profileImage", ""},
                           {"packageName", "Annual Gold"},
                           {"packageDetails", "12 Months access"},
                           {"packageDurationUnit", "Months"},
                           {"packageDuration", "12"},
                           {"packagePrice", "9500"},
                           {"packageGst", "NA"},
                           {"hsn", "999723"}};
    // Added last, after useData, matching the order the app sends.
    expected["useUpdateWhere"] = id;
    EXPECT_EQ(update.json().dump(), expected.dump());
    // Editing must not create a second record.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
    // The master lists are fetched once after the edit too.
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getMultipleAll")).size() == 1u);
    EXPECT_EQ(storedPackage(QStringLiteral("Annual Gold")).value("packagePrice", 0.0), 9500.0);
}

// The reply to a save comes after the user has moved on to another form: it shows its
// banner and leaves the user in the form they are filling in now.
TEST_F(PackPaymentsTest, ALateReplyToASaveShowsItsBannerAndLeavesTheFormTheUserIsIn)
{
    // A reply that arrives late must neither move the user nor touch the form they are filling in.
    ASSERT_NE(openScreen(), nullptr);
    server.reset();
    editRow(0, QStringLiteral("Annual Gold"));
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    type("packagePrice", QStringLiteral("9500"));
    // The server holds back the reply to the update, so it arrives after the user has moved on.
    server.delay(QStringLiteral("common/updateOne"), 60000, 1);
    save();
    // The request has been sent even though its reply is held.
    ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/updateOne")).empty());

    // The user goes back while the save is still pending and opens a new form.
    router.back();
    ASSERT_EVENTUALLY(screen() && router.current().name != kFormPage);
    QTest::mouseClick(screen()->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *newForm = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(newForm, nullptr);
    type("packageName", QStringLiteral("Weekend Pass"));
    // Earlier banners are dropped, so any banner from here on comes from the late reply.
    banners.banners.clear();

    server.reset();  // the held save goes on and is answered
    EXPECT_EVENTUALLY(!banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    // The late reply did not navigate: the same new form is still shown, with its text untouched.
    EXPECT_EQ(router.current().name, kFormPage);
    EXPECT_EQ(formPage(), newForm);
    EXPECT_EQ(on<forms::TextField>(newForm, "packageName")->lineEdit()->text(), QStringLiteral("Weekend Pass"));
    // The held update was still applied on the server.
    EXPECT_EQ(storedPackage(QStringLiteral("Annual Gold")).value("packagePrice", 0.0), 9500.0);
}

// Payment methods take only a name and remarks, and their saves reopen the screen on tab 1.
TEST_F(PackPaymentsTest, AMethodIsAddedAndEditedWithItsTwoFields)
{
    PackPaymentsView *view = openScreen({{QStringLiteral("tab"), 1}});
    ASSERT_NE(view, nullptr);
    // The methods tab's current body, which both the insert and the update carry.
    const Json listBody = controller()->fetchTab2;
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("New Payment Method"));
    EXPECT_EQ(on<QLineEdit>(form, "methodNameEdit")->placeholderText(), QStringLiteral("Cash/Paytm/Bank"));
    type("methodName", QStringLiteral("Cheque"));
    type("remarks", QStringLiteral("Payable to the club"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);
    Json expected = listBody;
    expected["useData"] = {{"methodName", "Cheque"}, {"remarks", "Payable to the club"}};
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/insertOne")).json().dump(), expected.dump());
    // The tab argument after a save is the integer 1.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));
    EXPECT_EQ(controller()->selectedTab.get(), 1);
    EXPECT_EVENTUALLY(std::any_of(global.paymentMethods.begin(), global.paymentMethods.end(),
                                  [](const auto &method) { return method.methodName() == u"Cheque"; }));
    // The master lists have been fetched exactly once for this insert.
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getMultipleAll")).size(), 1u);

    server.reset();
    // The id comes from the controller's record at Card's row index.
    const std::string id = recordAt<models::payment_methods::PaymentMethods>(
                               controller()->tab2Data.get(), rowTitles(1).indexOf(QStringLiteral("Card")))
                               .id()
                               .toStdString();
    editRow(1, QStringLiteral("Card"));
    form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    // The edit form shows exactly the two stored fields.
    EXPECT_EQ(shownValues(form).dump(), Json({{"methodName", "Card"}, {"remarks", "Card terminal"}}).dump());
    type("remarks", QStringLiteral("Both terminals"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);
    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    Json edited = listBody;
    edited["useData"] = {{"methodName", "Card"}, {"remarks", "Both terminals"}};
    edited["useUpdateWhere"] = id;
    EXPECT_EQ(update.json().dump(), edited.dump());
    // The edit also fetches the master lists once.
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getMultipleAll")).size() == 1u);
}

// A deleted package or method leaves the master lists at once, so that no form can sell
// or take it any more.
TEST_F(PackPaymentsTest, ADeleteSetsTheStatusToZeroAndTakesTheRecordOutOfTheMasterLists)
{
    // One case per tab: a package and a payment method.
    const struct {
        int tab;
        const char *title;
    } cases[] = {{0, "Monthly Basic"}, {1, "UPI"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        PackPaymentsView *view = openScreen({{QStringLiteral("tab"), c.tab}});
        ASSERT_NE(view, nullptr);
        const int index = rowTitles(c.tab).indexOf(QString::fromUtf8(c.title));
        ASSERT_GE(index, 0);
        // The record's id, read before deleting, which the deletion and the list checks use.
        const QString id =
            QString::fromStdString(controller()->tab(c.tab)->data.get().at(index)->field("id")->get<std::string>());
        // The deletion carries the body of the tab it was made from.
        const Json listBody = c.tab == 0 ? controller()->fetchTab1 : controller()->fetchTab2;
        server.reset();

        editRow(c.tab, QString::fromUtf8(c.title));
        commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
        ASSERT_NE(form, nullptr);
        // The scripted dialog answers yes to the delete confirmation.
        dialogs.setNextAnswer(true);
        QTest::mouseClick(on<QToolButton>(form, "deleteDataButton"), Qt::LeftButton);
        ASSERT_NE(waitForScreen(), nullptr);

        // A delete is an update that sets status to 0, flagged with skipMiddleWare and isDelete.
        Json deletion = listBody;
        deletion["useData"] = {{"status", 0}};
        deletion["useUpdateWhere"] = id.toStdString();
        deletion["skipMiddleWare"] = true;
        deletion["isDelete"] = true;
        EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).json().dump(), deletion.dump());
        // After a delete the tab argument is the tab number as a string, unlike the integer passed
        // after a save.
        EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", QString::number(c.tab)}}));
        EXPECT_EQ(controller()->selectedTab.get(), c.tab);
        // The reloaded tab no longer lists the record, since it asks for status 1 only.
        EXPECT_FALSE(rowTitles(c.tab).contains(QString::fromUtf8(c.title)));

        // The refetch must also have finished loading before the lists are checked.
        EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getMultipleAll")).size() == 1u
                          && !global.isLoadingRecords.get());
        EXPECT_EQ(server.requestsTo(QStringLiteral("common/getMultipleAll"))[0].json().dump(),
                  masterListsBody().dump());
        if (c.tab == 0) {
            // A deleted package leaves the package names, the search items and the menu items.
            EXPECT_EVENTUALLY(!packageNamesInLists().contains(QString::fromUtf8(c.title)));
            for (const SearchableDropDown &item : global.packageSearchItems.get())
                EXPECT_NE(item.id, id);
            for (const GlobalController::DropDownItem &item : global.packageMenuItems.get())
                EXPECT_NE(item.first.toString(), id);
        } else {
            // A deleted method leaves the global payment methods.
            EXPECT_EVENTUALLY(std::none_of(global.paymentMethods.begin(), global.paymentMethods.end(),
                                           [&id](const auto &method) { return method.id() == id; }));
        }
    }
}

// A refused save keeps the user on the form with what they typed, and nothing is refetched.
TEST_F(PackPaymentsTest, AFailedSaveKeepsTheFormOpenAndTheListsAsTheyWere)
{
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    const QStringList listed = packageNamesInLists();
    // The server answers the insert with 406; the banner shows the message after the
    // "NotAcceptableError: " prefix.
    server.failWith(QStringLiteral("common/insertOne"), 406, QStringLiteral("NotAcceptableError: Package exists"));

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    type("packageName", QStringLiteral("Monthly Basic"));
    choose("packageDurationUnit", QStringLiteral("Months"));
    type("packageDuration", QStringLiteral("1"));
    type("packagePrice", QStringLiteral("1000"));
    choose("packageGst", QStringLiteral("Not Applicable"));
    save();
    // Waits for the refusal to arrive and the submission to end; the processEvents call lets the
    // reply's handlers run.
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/insertOne")).size() == 1u && !global.isSubmitting.get());
    QCoreApplication::processEvents();

    EXPECT_EQ(router.current().name, kFormPage);
    ASSERT_NE(formPage(), nullptr);
    EXPECT_EQ(on<forms::TextField>(formPage(), "packageName")->value().toString(), QStringLiteral("Monthly Basic"));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Error);
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Package exists"));
    // No master-list refetch after a failure, and the global lists are unchanged.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getMultipleAll")).empty());
    EXPECT_EQ(packageNamesInLists(), listed);

    // An empty or non-numeric entry never reaches the server.
    server.reset();
    // An emptied price is refused in the form itself, with the numeric message on the field.
    type("packagePrice", QString());
    save();
    QCoreApplication::processEvents();
    EXPECT_EQ(on<forms::TextField>(formPage(), "packagePrice")->errorText(), QStringLiteral("Value must be numeric."));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
}

TEST_F(PackPaymentsTest, RowsShowTheInitialsOrThePictureTheDetailsOrADash)
{
    // Inserted straight into the server, with a picture and empty details, so that one row has a
    // picture.
    const auto reply = server.call(QStringLiteral("common/insertOne"),
                                   {{"useModel", "GymPackage"},
                                    {"useData",
                                     {{"profileImage", "pack.png"},
                                      {"packageName", "Aqua Months"},
                                      {"packageDetails", ""},
                                      {"packageDurationUnit", "Months"},
                                      {"packageDuration", "3"},
                                      {"packagePrice", "2500"},
                                      {"packageGst", "NA"},
                                      {"hsn", ""}}}},
                                   token);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    auto *list = on<BaseTabDisplayArea>(view, "tabDisplayArea0")->list();
    // Waits until the titled row is drawn. The EXPECT names the title when it is not.
    const auto rowOf = [&](const char *title) -> QWidget * {
        const int index = rowTitles(0).indexOf(QString::fromUtf8(title));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowWidget(index) != nullptr; }, ::test::kEventWaitMs)) << title;
        return list->rowWidget(index);
    };

    QWidget *pictured = rowOf("Aqua Months");
    ASSERT_NE(pictured, nullptr);
    // A row with a picture shows the zoomable image and no initials avatar.
    EXPECT_TRUE(pictured->findChild<ZoomProfileImage *>());
    EXPECT_FALSE(pictured->findChild<MyTextAvatar *>());
    // Empty details show as "- ", while filled details are shown after a leading space.
    EXPECT_EQ(on<QLabel>(pictured, "rowDetails")->text(), QStringLiteral("- "));
    EXPECT_EQ(on<QPushButton>(pictured, "rowDuration")->text(), QStringLiteral("3 Months"));
    // The price button shows the price in Indian format.
    EXPECT_EQ(on<QPushButton>(pictured, "rowPrice")->text(), indianPriceFormat(2500.0));

    QWidget *plain = rowOf("Quarterly Plus");
    ASSERT_NE(plain, nullptr);
    // A row without a picture shows an initials avatar instead.
    EXPECT_TRUE(plain->findChild<MyTextAvatar *>());
    EXPECT_FALSE(plain->findChild<ZoomProfileImage *>());
    EXPECT_EQ(on<QLabel>(plain, "rowDetails")->text(), QStringLiteral(" 3 Months access"));
    EXPECT_EQ(on<ui::FitTextLabel>(plain, "rowTitle")->text(), QStringLiteral("Quarterly Plus"));

    // Removing the picture in the form stores an empty one.
    server.reset();
    editRow(0, QStringLiteral("Aqua Months"));
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    // Opening the edit form loads the stored picture's name and marks a file as selected.
    EXPECT_TRUE(controller()->isFileSelected.get());
    EXPECT_EQ(controller()->firstImageName, QStringLiteral("pack.png"));
    // The remove button clears the selection, so the update sends an empty picture.
    QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("removeImageButton")), Qt::LeftButton);
    EXPECT_FALSE(controller()->isFileSelected.get());
    save();
    ASSERT_NE(waitForScreen(), nullptr);
    // "?" as the default tells an absent key apart from an empty picture.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).json()["useData"].value("profileImage", "?"), "");
    EXPECT_EQ(storedPackage(QStringLiteral("Aqua Months")).value("profileImage", "?"), "");
}

TEST_F(PackPaymentsTest, TheLayoutIsSoundOnEachTabAndOnThePackageForm)
{
    ASSERT_NE(openScreen(), nullptr);
    // The placeholder button floats over the loading shimmer by design: the check looks
    // at the loaded tab.
    const auto followWindow = [this] {
        router.view()->resize(window.size());
        waitForScreen();
    };
    // Each tab is checked after its load, not over the loading shimmer.
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ::test::tapTab(screen(), tab);
        ::test::expectLayoutSound(&window, followWindow);
    }
    ::test::tapTab(screen(), 0);
    ASSERT_NE(waitForScreen(), nullptr);
    // Editing an existing package opens a filled form to check.
    editRow(0, QStringLiteral("Annual Gold"));
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    ::test::expectLayoutSound(&window, [this] { router.view()->resize(window.size()); });
}

TEST_F(PackPaymentsTest, WithoutTheAddOrEditRightNoFormOpens)
{
    // Signs in as the limited account and reloads the initial data, so the screen sees that
    // account's rights.
    StorageHelper::write(QStringLiteral("token"), server.signIn(server.demoAccount().limitedContact));
    ASSERT_TRUE(::test::finish(global.fetchInitData()));
    PackPaymentsView *view = openScreen();
    ASSERT_NE(view, nullptr);
    banners.banners.clear();

    // Clicking edit without the right leaves the screen shown and shows one banner.
    editRow(0, QStringLiteral("Annual Gold"));
    QCoreApplication::processEvents();
    EXPECT_EQ(router.current().name, kScreen) << "the front desk may not edit";
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Limited Access!"));
    // No record is taken for editing: the reference stays "0".
    EXPECT_EQ(controller()->formEditReference.get(), QStringLiteral("0"));
}

}  // namespace
