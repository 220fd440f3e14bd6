/*
 * Tests the four dashboard status-list screens (active and expiring, expired and in-active,
 * renewed and pending, birthday and anniversary) through a windowed client and a test server. It
 * checks which custom/aggregateMembers bodies each screen sends when opened, when a tab is tapped,
 * on a search, a package filter or a reload, and that the rows shown match the server's own answer
 * to the same body. StatusListTest moves between routes, waits until both tab loading flags clear
 * and the request log settles, then reads back rows, drawn cards and their expanded tiles. Later
 * tests cover the tile's buttons and sub-pages, reminders and marking in-active, card text,
 * layout, keyboard reach and failure handling. The sheet export, which depends on today's date,
 * runs in a suite labelled "timezone".
 */
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dynamicFiles/status_list_view.h"
#include "app/dynamicFiles/status_lists.h"
#include "app/dynamicFiles/subscription_tile.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/modules/activeExpiring/controllers/active_expiring_controller.h"
#include "app/modules/activeExpiring/views/active_expiring_view.h"
#include "app/modules/expiredNonactive/controllers/expired_nonactive_controller.h"
#include "app/routes/app_pages.h"
#include "app/theme/icon_catalogue.h"
#include "platform/forms/fields.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/state/registry.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/drawer.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/network_image.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/speed_dial.h"
#include "platform/ui/virtual_list.h"
#include "support/ctest_labels.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/list_rows.h"
#include "support/list_search.h"
#include "support/screen_window_client.h"
#include "support/shown_widget.h"
#include "support/subscription_rows.h"
#include "support/wait.h"
#include "support/xlsx_reader.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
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
using models::member_and_subscriptions::MemberAndSubscriptions;

// The routes of the four status screens; the home route is used to leave them.
const QString kActive = QStringLiteral("/dashboard/active-expiring");
const QString kExpired = QStringLiteral("/dashboard/expired-nonactive");
const QString kRenewed = QStringLiteral("/dashboard/renewed-pending");
const QString kBirthday = QStringLiteral("/dashboard/birthday");
const QString kHome = QStringLiteral("/dashboard/home-page");
// Every list request of these screens goes to this endpoint.
const QString kAggregate = QStringLiteral("custom/aggregateMembers");

// Every list request is an infoType plus a searchHelper, which is an empty object when there is no
// search.
Json listBody(const char *infoType, const Json &search = Json::object())
{
    return {{"infoType", infoType}, {"searchHelper", search}};
}

// The active list also carries filterPackage, an empty string meaning all packages.
Json activeBody(const std::string &package, const Json &search = Json::object())
{
    Json body = listBody("activeSubs", search);
    body["filterPackage"] = package;
    return body;
}

// Today plus the given number of days, in the sheet's dd-MMM-yyyy form; shownDay(-30) is thirty
// days ago.
QString shownDay(int days)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("dd-MMM-yyyy"));
}

class StatusListTest : public ::test::ScreenWindowClient {
protected:
    // The screen once it has asked for its first lists and they are in.
    StatusListView *openScreen(const QString &route, std::size_t requests)
    {
        // Navigates the window's router to the route and waits there.
        leaveTo(route);
        return settled(requests);
    }

    // The screen once the server has been asked that often since the log was reset and no
    // tab loads any more.
    StatusListView *settled(std::size_t requests)
    {
        // At least, not exactly, that many reads, since count requests may come in as well. A null
        // screen keeps the wait going instead of crashing.
        EXPECT_EVENTUALLY(screen() && listReads().size() >= requests && !lists().isLoadingTab1.get()
                          && !lists().isLoadingTab2.get());
        // The tabs' counts may still be on their way.
        expectRequestsSettled();
        // May still be null if the wait timed out; callers assert on it.
        return screen();
    }

    // The status screen currently shown in the window, or null.
    StatusListView *screen() const { return ::test::shownChild<StatusListView>(window); }

    // Requires a shown screen, since it dereferences screen().
    MemberListController &lists() const { return screen()->controller(); }
    template <class C>
    C *controller() const
    {
        // The controller of that type from the state registry, or null when none is registered.
        return state::Registry::instance().find<C>();
    }

    const MemberAndSubscriptions &record(int tab, int index) const
    {
        // The row at that index of the tab's held data, read as a member with subscriptions.
        return recordAt<MemberAndSubscriptions>(lists().tab(tab)->data.get(), index);
    }
    int rows(int tab) const { return int(lists().tab(tab)->data.get().size()); }

    // The list bodies the screen sent since the log was last reset, as sent. Two tabs load
    // at once, so the order in which they reach the server is not theirs: they are sorted.
    std::vector<std::string> listReads() const
    {
        // Each body is serialised and the lot is sorted; callers compare against sorted() lists,
        // never against send order.
        std::vector<std::string> reads;
        for (const auto &read : screenRequests(kAggregate))
            reads.push_back(read.json().dump());
        std::sort(reads.begin(), reads.end());
        return reads;
    }
    static std::vector<std::string> sorted(std::vector<std::string> bodies)
    {
        std::sort(bodies.begin(), bodies.end());
        return bodies;
    }

    // The server's own answer to a list body.
    Json serverRows(const Json &body) const { return server.call(kAggregate, body, token).body["data"]["docs"]; }

    // The ids the tab holds, in the order shown.
    std::vector<std::string> idsOf(int tab) const
    {
        std::vector<std::string> ids;
        for (int index = 0; index < rows(tab); ++index)
            ids.push_back(record(tab, index).id().toStdString());
        return ids;
    }
    // The same ids read straight from the server's documents, for comparison.
    static std::vector<std::string> idsOf(const Json &docs)
    {
        std::vector<std::string> ids;
        for (const Json &row : docs)
            ids.push_back(row["_id"]);
        return ids;
    }

    // The count is the total of reads expected since the last reset, not the number this tap adds.
    void tapTab(int tab, std::size_t requests)
    {
        ::test::tapTab(screen(), tab);
        settled(requests);
    }

    // Like tapTab, the count is the running total since the last reset.
    void search(int tab, const QString &text, std::size_t requests)
    {
        ::test::searchFor(screen()->area(tab)->searchField(), text);
        settled(requests);
    }

    // The built card of a row, once the list has drawn it.
    StatusMemberCard *card(int tab, int index)
    {
        // Null when the list has not built that row, for instance when it is out of view.
        QWidget *built = ::test::rowInView(screen()->area(tab)->list(), index);
        if (!built)
            return nullptr;
        // The built widget may be the card itself or a wrapper that contains it.
        if (auto *own = qobject_cast<StatusMemberCard *>(built))
            return own;
        return built->findChild<StatusMemberCard *>();
    }

    // The index of the first row of the tab with at least one subscription.
    int subscribedRow(int tab) const
    {
        // Returns -1 when no row has a subscription; callers assert on the result.
        for (int index = 0; index < rows(tab); ++index) {
            if (!record(tab, index).subscriptions().isEmpty())
                return index;
        }
        return -1;
    }

    // Triggers the options menu action whose text matches, and fails the test if there is none.
    void runOption(const QString &label)
    {
        ui::SpeedDial *options = screen()->optionsButton();
        ASSERT_NE(options, nullptr);
        for (QAction *action : options->actionsMenu()->actions()) {
            if (action->text() == label) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no option " << label.toStdString();
    }

    // A status row of the demo club's first member, with these subscriptions.
    MemberAndSubscriptions row(Json subscriptions, const Json &changes = Json::object()) const
    {
        // Starts from the demo club's first member. The changes are applied before subscriptions,
        // freeze state and totals are set, so they cannot override those fields.
        Json json = firstRecord("MemberInfo");
        json["anniversaryWished"] = false;
        json["birthdayWished"] = false;
        for (const auto &[key, value] : changes.items())
            json[key] = value;
        json["subscriptions"] = std::move(subscriptions);
        json["isFreeze"] = false;
        json["totalDebit"] = 0.0;
        json["totalCredit"] = 0.0;
        return models::kit::readRecord<MemberAndSubscriptions>(json);
    }

    // Both offsets are days from today. The id comes from the end offset, so two subscriptions
    // ending on the same day share an id.
    Json subscription(int startsIn, int endsIn, const std::string &package) const
    {
        return ::test::statusSubscription("sub" + std::to_string(endsIn), "m1", startsIn, endsIn, package);
    }

    // Runs "Download Excel" and reads back the file it announced.
    XlsxContent downloadSheet(QString *fileName)
    {
        // Cleared first so that the banner read afterwards belongs to this export.
        banners.banners.clear();
        runOption(QStringLiteral("Download Excel"));
        // Waits for the export's banner and for isSubmitting to drop.
        EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
        // Without a banner there is no path to read, so empty content comes back.
        if (banners.banners.empty())
            return {};
        const QString said = banners.banners.back().message;
        EXPECT_TRUE(said.startsWith(QStringLiteral("File Saved : "))) << said.toStdString();
        // The path is everything after the "File Saved : " prefix.
        const QString path = said.mid(QStringLiteral("File Saved : ").size());
        *fileName = QFileInfo(path).fileName();
        return readXlsx(path);
    }
};

TEST_F(StatusListTest, EachScreenAsksForItsListsWithAnEmptySearchAndShowsTheServersRows)
{
    // bodies lists what the screen sends on opening, one per tab that loads at once.
    const struct {
        QString route;
        std::vector<Json> bodies;
        std::array<const char *, 2> titles;  // "%1" stands for the rows held
    } cases[] = {
        {kActive, {activeBody(""), listBody("expiringSubs")}, {"[%1] Active Members @ All", "[%1] Expiring in 7 Days"}},
        {kExpired,
         {listBody("expiredSubs"), listBody("nonActiveSubs")},
         {"[%1] Expired Members", "[%1] In-Active Members"}},
        // Its second tab loads when tapped.
        {kRenewed, {listBody("todaySubs")}, {"New Subscriptions", "Pending Payments"}},
        {kBirthday, {listBody("birthday"), listBody("anniversary")}, {"Birthday", "Anniversary"}},
    };
    // The log is reset per route, so each case counts only its own screen's reads.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        server.reset();
        ASSERT_NE(openScreen(c.route, c.bodies.size()), nullptr);
        std::vector<std::string> expected;
        for (const Json &body : c.bodies)
            expected.push_back(body.dump());
        EXPECT_EQ(listReads(), sorted(expected));
        for (std::size_t tab = 0; tab < c.bodies.size(); ++tab) {
            const Json answer = serverRows(c.bodies[tab]);
            // Every list must be non-empty, or comparing ids with the server would prove nothing.
            EXPECT_FALSE(answer.empty()) << "the demo club has rows on every list";
            EXPECT_EQ(idsOf(int(tab)), idsOf(answer));
        }
        for (int tab : {0, 1}) {
            const QString title = QString::fromLatin1(c.titles[std::size_t(tab)]);
            // Titles with "%1" get the count of rows held; plain titles are shown as they are.
            EXPECT_EQ(lists().tab(tab)->title.get(), title.contains(u'%') ? title.arg(rows(tab)) : title);
        }
    }
}

TEST_F(StatusListTest, OnlyTheRenewedAndBirthdayScreensReloadATappedTab)
{
    const struct {
        QString route;
        std::size_t atStart;
        // What taps on tab 2, tab 2 again and tab 1 send.
        std::vector<const char *> sent;
    } cases[] = {
        {kActive, 2, {}},
        {kExpired, 2, {}},
        {kRenewed, 1, {"pendingBalance", "pendingBalance", "todaySubs"}},
        {kBirthday, 2, {"anniversary", "anniversary", "birthday"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        server.reset();
        ASSERT_NE(openScreen(c.route, c.atStart), nullptr);
        server.reset();
        // Active and expired screens send nothing on a tap, so the total stays 0. Renewed and
        // birthday send one read per tap, including a tap on the tab already shown.
        std::size_t asked = 0;
        for (int tab : {1, 1, 0}) {
            asked += c.sent.empty() ? 0 : 1;
            tapTab(tab, asked);
            EXPECT_EQ(lists().selectedTab.get(), tab);
            EXPECT_EQ(screen()->area(tab)->isVisible(), true);
        }
        std::vector<std::string> expected;
        for (const char *infoType : c.sent)
            expected.push_back(listBody(infoType).dump());
        // The expected bodies are written in an order that is already sorted, which is what
        // listReads returns.
        EXPECT_EQ(listReads(), expected);
    }
}

TEST_F(StatusListTest, ASearchGoesEscapedIntoSearchHelperAndNarrowsThatTabAndItsCount)
{
    ASSERT_NE(openScreen(kExpired, 2), nullptr);
    const int all = rows(1);
    ASSERT_GT(all, 1);
    // The last row is chosen so that a search for it leaves fewer rows than the whole list.
    const MemberAndSubscriptions wanted = record(1, all - 1);
    lists().selectedTab.set(1);
    server.reset();
    search(1, wanted.regNo(), 1);
    Json pattern = Json::array();
    // Six fields, each given the escaped regNo as a case-insensitive regex and joined with $or.
    for (const char *field :
         {"regNo", "memberContact", "memberName", "memberAdditionalContact", "memberEmail", "memberFavourName"})
        pattern.push_back({{field, {{"$regex", escapeRegex(wanted.regNo()).toStdString()}, {"$options", "i"}}}});
    EXPECT_EQ(listReads(), std::vector<std::string>{listBody("nonActiveSubs", {{"$or", pattern}}).dump()});
    EXPECT_LT(rows(1), all);
    EXPECT_EQ(idsOf(1), idsOf(serverRows(listBody("nonActiveSubs", {{"$or", pattern}}))));
    // The tab title's count follows the narrowed rows.
    EXPECT_EQ(lists().tab2Title.get(), QStringLiteral("[%1] In-Active Members").arg(rows(1)));

    // Characters that mean something to a pattern are matched as themselves.
    server.reset();
    // A search for ".*" goes out as "\.\*", so it matches those characters literally and no member
    // matches.
    search(1, QStringLiteral(".*"), 1);
    const Json sent = screenRequests(kAggregate).front().json();
    EXPECT_EQ(sent["searchHelper"]["$or"][0]["regNo"]["$regex"], "\\.\\*");
    EXPECT_EQ(rows(1), 0);
    EXPECT_EQ(lists().tab2Title.get(), QStringLiteral("[0] In-Active Members"));

    // Emptied, the field brings the whole list back.
    server.reset();
    ::test::emptySearch(screen()->area(1)->searchField());
    settled(1);
    EXPECT_EQ(listReads(), std::vector<std::string>{listBody("nonActiveSubs").dump()});
    EXPECT_EQ(rows(1), all);
    EXPECT_EQ(rows(0), int(serverRows(listBody("expiredSubs")).size())) << "the other tab is left alone";
}

TEST_F(StatusListTest, ThePackageFilterNamesTheFirstTabSendsItsIdAndOutlivesTheScreen)
{
    auto *view = qobject_cast<activeExpiring::ActiveExpiringView *>(openScreen(kActive, 2));
    ASSERT_NE(view, nullptr);
    // Only the first tab has a filter button.
    EXPECT_EQ(screen()->area(1)->filterButton(), nullptr) << "the second tab has no filter";
    QTest::mouseClick(screen()->area(0)->filterButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(view->scaffold()->endDrawer().isOpen());
    // The combo box item for a package reads "name | duration unit".
    const models::gym_packages::GymPackages package = global.gymPackages.back();
    const QString label = package.packageName() + QStringLiteral(" | ") + QString::number(package.packageDuration())
                          + u' ' + package.packageDurationUnit();
    QComboBox *box = view->packageChoice()->comboBox();
    ASSERT_EQ(box->itemText(0), QStringLiteral("All"));
    const int index = box->findText(label);
    ASSERT_GE(index, 1);
    server.reset();
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here the way a user's choice would
    // emit it.
    emit box->activated(index);
    settled(1);
    // The chosen id is kept in the global packageFilter, which outlives the screen.
    EXPECT_EQ(global.packageFilter.get(), package.id());
    EXPECT_EQ(listReads(), std::vector<std::string>{activeBody(package.id().toStdString()).dump()});
    EXPECT_EQ(idsOf(0), idsOf(serverRows(activeBody(package.id().toStdString()))));
    // With a cached package chosen, the title reads "[n] Active @ " followed by its label.
    EXPECT_EQ(lists().tab1Title.get(), QStringLiteral("[%1] Active @ ").arg(rows(0)) + label);

    // Back on the screen later, the choice still holds.
    leaveTo(kHome);
    server.reset();
    view = qobject_cast<activeExpiring::ActiveExpiringView *>(openScreen(kActive, 2));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(listReads(), sorted({activeBody(package.id().toStdString()).dump(), listBody("expiringSubs").dump()}));
    EXPECT_EQ(view->packageChoice()->value().toString(), package.id());

    // An id no cached package carries is still sent, under the title of all packages.
    global.packageFilter.set(QStringLiteral("gone-package"));
    server.reset();
    runOption(QStringLiteral("Refresh"));
    settled(2);
    EXPECT_EQ(listReads(), sorted({activeBody("gone-package").dump(), listBody("expiringSubs").dump()}));
    EXPECT_EQ(lists().tab1Title.get(), QStringLiteral("[%1] Active Members @ All").arg(rows(0)));
    // Cleared so that the filter does not carry over to later list reads.
    global.packageFilter.set(QString());
}

TEST_F(StatusListTest, ARowShowsItsOwnTabsMemberAndGivesItsTileThatTabsKindWhicheverTabIsShown)
{
    ASSERT_NE(openScreen(kExpired, 2), nullptr);
    const int expired = subscribedRow(0);
    ASSERT_GE(expired, 0);
    ASSERT_GT(rows(1), 0);
    // The in-active tab is shown while the expired tab's rows are drawn.
    lists().selectedTab.set(1);
    // The test owns the built row and deletes it at scope end.
    std::unique_ptr<QWidget> built(lists().tab1builder(&window, expired));
    auto *row = qobject_cast<StatusMemberCard *>(built.get());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->accessibleName().startsWith(record(0, expired).memberName() + QStringLiteral(", ")))
        << row->accessibleName().toStdString();
    row->setExpanded(true);
    ASSERT_NE(row->tile(), nullptr);
    EXPECT_NE(row->tile()->findChild<QToolButton *>(QStringLiteral("markInActive")), nullptr);
    // The reminder body carries the tab's kind and the member's name.
    EXPECT_EQ(row->tile()->reminderBody()["selectedType"], "Expired");
    EXPECT_EQ(row->tile()->reminderBody()["useName"], record(0, expired).memberName().toStdString());
}

TEST_F(StatusListTest, EachTabsTileOffersRemindersAndMarkingInActiveAsItsListCallsFor)
{
    // The expected buttons for each tab, by whether that list reminds and whether it can mark a
    // member in-active.
    const struct {
        QString route;
        int tab;
        std::size_t atStart;
        bool reminder, markInActive;
    } cases[] = {
        {kActive, 0, 2, false, false},   {kActive, 1, 2, true, false},    {kExpired, 0, 2, true, true},
        {kExpired, 1, 2, false, false},  {kRenewed, 0, 1, false, false},  {kRenewed, 1, 1, true, false},
        {kBirthday, 0, 2, false, false}, {kBirthday, 1, 2, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route.toStdString() + " tab " + std::to_string(c.tab));
        server.reset();
        ASSERT_NE(openScreen(c.route, c.atStart), nullptr);
        // Renewed and birthday read again on a tap, so one more read is expected there.
        if (lists().selectedTab.get() != c.tab)
            tapTab(c.tab, c.atStart + (c.route == kRenewed || c.route == kBirthday ? 1 : 0));
        const int index = subscribedRow(c.tab);
        ASSERT_GE(index, 0);
        StatusMemberCard *row = card(c.tab, index);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->accessibleName().startsWith(record(c.tab, index).memberName() + QStringLiteral(", ")))
            << row->accessibleName().toStdString();
        // A click near the card's top-left corner expands it.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(row->isExpanded());
        EXPECT_EQ(row->tile()->findChild<QToolButton *>(QStringLiteral("sendReminder")) != nullptr, c.reminder);
        EXPECT_EQ(row->tile()->findChild<QToolButton *>(QStringLiteral("markInActive")) != nullptr, c.markInActive);
        // Every expanded tile has exactly one subscription button.
        EXPECT_EQ(row->tile()->findChildren<QToolButton *>(QStringLiteral("member-subscription")).size(), 1);
    }
}

TEST_F(StatusListTest, TheTileOpensEverySubPageOverTheListWithTheRowsTab)
{
    ASSERT_NE(openScreen(kRenewed, 1), nullptr);
    // The second tab of the renewed screen loads only when tapped, so two reads in all.
    tapTab(1, 2);
    const MemberAndSubscriptions member = record(1, 0);
    // Kept so that the pointer passed to sub-pages can be compared with it.
    MemberListController *const screenController = &lists();
    // Only the subscription and accounts pages receive the list's controller as rootController.
    const struct {
        const char *button;
        bool rootController;
    } cases[] = {
        {"member-subscription", true},  {"member-workout", false},    {"member-nutrition", false},
        {"member-measurements", false}, {"member-attendance", false}, {"member-media", false},
        {"member-accounts", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        StatusMemberCard *row = card(1, 0);
        ASSERT_NE(row, nullptr);
        row->setExpanded(true);
        QTest::mouseClick(row->tile()->findChild<QToolButton *>(QString::fromLatin1(c.button)), Qt::LeftButton);
        // A sub-page route is the list's route, a slash, then the button's name.
        EXPECT_EQ(router.current().name, kRenewed + u'/' + QString::fromLatin1(c.button));
        const QVariantMap arguments = router.current().arguments;
        EXPECT_EQ(arguments.value("parentBase").toString(), kRenewed);
        EXPECT_EQ(arguments.value("parentTab"), QVariant(1));
        EXPECT_EQ(arguments.value("useProfileData").value<Json>()["_id"], member.id().toStdString());
        EXPECT_EQ(arguments.contains("rootController"), c.rootController);
        if (c.rootController)
            EXPECT_EQ(arguments.value("rootController").value<MemberListController *>(), screenController);
        // The entry just before the sub-page is the list, so the sub-page was pushed over it.
        EXPECT_EQ(router.history().at(router.history().size() - 2), kRenewed) << "pushed over the list";
        router.back();
        // Flushes deferred deletes so the closed page's widgets are gone before the next card
        // lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settled(0);
    }
}

// A member page opened from a second tab goes back to that tab with its rows, and leaves
// no copy of the list under the one it opened.
TEST_F(StatusListTest, AMemberPageGoesBackToTheSecondTabItWasOpenedFrom)
{
    const struct {
        QString route;
        std::size_t firstLoads;
        // Renewed and birthday send a read when the second tab is tapped; the other two do not.
        bool tapReloads;
    } cases[] = {{kActive, 2, false}, {kExpired, 2, false}, {kRenewed, 1, true}, {kBirthday, 2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        server.reset();
        ASSERT_NE(openScreen(c.route, c.firstLoads), nullptr);
        tapTab(1, c.firstLoads + (c.tapReloads ? 1 : 0));
        ASSERT_GT(rows(1), 0);
        StatusMemberCard *row = card(1, 0);
        ASSERT_NE(row, nullptr);
        row->setExpanded(true);
        QTest::mouseClick(row->tile()->findChild<QToolButton *>(QStringLiteral("member-measurements")), Qt::LeftButton);
        // The first visible back button; hidden pages may still hold others.
        const auto shownBack = [this]() -> QToolButton * {
            for (QToolButton *back : window.findChildren<QToolButton *>(QStringLiteral("backButton")))
                if (back->isVisible())
                    return back;
            return nullptr;
        };
        ASSERT_EVENTUALLY(router.current().name == c.route + QStringLiteral("/member-measurements") && shownBack());
        // Lets the sub-page's requests finish before going back.
        ASSERT_TRUE(::test::settleRequests());
        QTest::mouseClick(shownBack(), Qt::LeftButton);
        ASSERT_EVENTUALLY(router.current().name == c.route && screen());
        // Waits twice around settling requests, in case coming back starts loads of its own.
        settled(0);
        ASSERT_TRUE(::test::settleRequests());
        settled(0);
        EXPECT_EQ(lists().selectedTab.get(), 1);
        EXPECT_TRUE(screen()->area(1)->isVisible());
        EXPECT_GT(rows(1), 0) << "the tab shows its rows, not the empty view";
        // Going back returned to the existing list entry instead of pushing a second one.
        EXPECT_EQ(router.history().count(c.route), 1) << router.history().join(u' ').toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After deferred deletes, only one list page remains in the window.
        EXPECT_EQ(window.findChildren<StatusListView *>().size(), 1) << "no hidden list page";
    }
}

TEST_F(StatusListTest, AConfirmedReminderSendsTheTilesMessageAndMarkingInActiveReloadsTheExpiredLists)
{
    ASSERT_NE(openScreen(kExpired, 2), nullptr);
    const int index = subscribedRow(0);
    ASSERT_GE(index, 0);
    const MemberAndSubscriptions member = record(0, index);
    StatusMemberCard *row = card(0, index);
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    // Captured before sending, so the sent request can be compared with it exactly.
    const Json reminder = row->tile()->reminderBody();
    EXPECT_EQ(reminder["selectedType"], "Expired");
    EXPECT_EQ(reminder["subscriptionId"], member.subscriptions().front().id().toStdString());

    // The next confirmation is cancelled.
    dialogs.setNextAnswer(false);
    QTest::mouseClick(row->tile()->findChild<QToolButton *>(QStringLiteral("sendReminder")), Qt::LeftButton);
    // Lets the cancelled click run to its end before checking that nothing went out.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty()) << "Cancel sends nothing";
    dialogs.setNextAnswer(true);
    QTest::mouseClick(row->tile()->findChild<QToolButton *>(QStringLiteral("sendReminder")), Qt::LeftButton);
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("share/sendSms")).size() == 1);
    EXPECT_EQ(onlyRequestTo(QStringLiteral("share/sendSms")).json().dump(), reminder.dump());
    ASSERT_FALSE(dialogs.asked().empty());
    // The confirmation names the member's dial code and number.
    EXPECT_EQ(dialogs.asked().back().message,
              QStringLiteral("Send WhatsApp to +") + member.countryCode() + u' ' + member.memberContact());

    // Marked in-active, the member leaves the expired list for the in-active one.
    server.reset();
    dialogs.setNextAnswer(true);
    // The card is looked up again instead of being reused.
    row = card(0, index);
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    QTest::mouseClick(row->tile()->findChild<QToolButton *>(QStringLiteral("markInActive")), Qt::LeftButton);
    // Marking in-active reloads both expired-screen tabs, two reads in all.
    settled(2);
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).json()["useUpdateWhere"], member.id().toStdString());
    EXPECT_EQ(listReads(), sorted({listBody("expiredSubs").dump(), listBody("nonActiveSubs").dump()}));
    const std::vector<std::string> expired = idsOf(0), inActive = idsOf(1);
    // The member leaves the expired list and appears exactly once in the in-active list.
    EXPECT_EQ(std::count(expired.begin(), expired.end(), member.id().toStdString()), 0);
    EXPECT_EQ(std::count(inActive.begin(), inActive.end(), member.id().toStdString()), 1);
    EXPECT_EQ(lists().tab1Title.get(), QStringLiteral("[%1] Expired Members").arg(rows(0)));
}

TEST_F(StatusListTest, TheReloadOfEachScreenAsksAgainForWhatItsTableSays)
{
    const struct {
        QString route;
        std::size_t atStart;
        std::vector<const char *> reload;
    } cases[] = {
        {kActive, 2, {"activeSubs", "expiringSubs"}},
        {kExpired, 2, {"expiredSubs", "nonActiveSubs"}},
        {kRenewed, 1, {"todaySubs"}},
        // Its lists were complete; the reload still brings them up to date.
        {kBirthday, 2, {"birthday", "anniversary"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        server.reset();
        ASSERT_NE(openScreen(c.route, c.atStart), nullptr);
        const int held = rows(0);
        server.reset();
        // Starts the screen's reload directly, without the options menu.
        lists().initPageData();
        settled(c.reload.size());
        std::vector<std::string> infoTypes;
        for (const auto &read : screenRequests(kAggregate))
            infoTypes.push_back(read.json()["infoType"]);
        // Compared sorted, since both tabs read at once.
        EXPECT_EQ(sorted(infoTypes), sorted({c.reload.begin(), c.reload.end()}));
        // The reload replaces rows rather than appending to them.
        EXPECT_EQ(rows(0), held) << "the rows are read afresh, not added again";
    }
}

TEST_F(StatusListTest, TheCardsSecondLineCountsSubscriptionsAndBearsAPurposeRemovedSince)
{
    ASSERT_FALSE(global.purposes.isEmpty());
    const models::purpose::Purpose purpose = global.purposes.front();
    const std::string package = global.gymPackages.front().id().toStdString();
    // Born thirty years ago today, so the card shows "30 Yrs".
    const QDate born = QDate::currentDate().addYears(-30);
    const Json dob = born.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "T00:00:00.000Z";
    const struct {
        const char *name;
        Json subscriptions;
        std::string purposeId;
        // The expected line: a space, the purpose name, age, then the count, with "Sub" for one
        // and "Subs" for more. In the purpose-removed case the name is empty, which leaves two
        // leading spaces.
        QString line;
    } cases[] = {
        {"none", Json::array(), purpose.id().toStdString(), u' ' + purpose.purposeName() + " | 30 Yrs | 0 Sub"},
        {"one", Json::array({subscription(-3, 5, package)}), purpose.id().toStdString(),
         u' ' + purpose.purposeName() + " | 30 Yrs | 1 Sub"},
        {"two", Json::array({subscription(-3, 5, package), subscription(6, 40, package)}), purpose.id().toStdString(),
         u' ' + purpose.purposeName() + " | 30 Yrs | 2 Subs"},
        {"purpose removed", Json::array({subscription(-3, 5, package)}), "000000000000000000000000",
         QStringLiteral("  | 30 Yrs | 1 Sub")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MemberAndSubscriptions member =
            row(c.subscriptions, {{"memberPurpose", c.purposeId}, {"memberDob", dob}});
        EXPECT_EQ(StatusMemberCard::purposeLine(member, global.purposes), c.line);
        // Built directly, with the "Expired" kind, the expired route, tab 0 and no parent.
        StatusMemberCard shown(std::make_shared<MemberAndSubscriptions>(member), QStringLiteral("Expired"), kExpired, 0,
                               nullptr, global.purposes, global.gymPackages);
        EXPECT_EQ(shown.findChild<ui::FitTextLabel *>(QStringLiteral("rowPurposeAge"))->text(), c.line);
        // A member with no subscription gets neither a reminder nor subscription groups, even on a
        // list that reminds.
        shown.setExpanded(true);
        // No subscription: no reminder and no groups, even on a list that reminds.
        EXPECT_EQ(shown.tile()->findChild<QToolButton *>(QStringLiteral("sendReminder")) != nullptr,
                  !c.subscriptions.empty());
        EXPECT_EQ(shown.tile()->findChild<ExpandedSubsTileChild *>() != nullptr, !c.subscriptions.empty());
    }
}

TEST_F(StatusListTest, TheLayoutIsSoundOnEachScreenWithItsDrawerAndAnOpenCard)
{
    // Keeps the router's view at the window's size, so the layout check measures the full screen.
    const auto followWindow = [this] { router.view()->resize(window.size()); };
    const std::pair<QString, std::size_t> screens[] = {{kActive, 2}, {kExpired, 2}, {kRenewed, 1}, {kBirthday, 2}};
    for (const auto &[route, atStart] : screens) {
        SCOPED_TRACE(route.toStdString());
        server.reset();
        StatusListView *view = openScreen(route, atStart);
        ASSERT_NE(view, nullptr);
        // Falls back to row 0 when the tab has no subscribed row.
        StatusMemberCard *row = card(0, std::max(subscribedRow(0), 0));
        ASSERT_NE(row, nullptr);
        row->setExpanded(true);
        ::test::expectLayoutSound(&window, followWindow);
        // Only screens with an options button check it.
        if (ui::SpeedDial *options = view->optionsButton()) {
            // Open, the options show a close cross in the same icon font.
            QTest::mouseClick(options, Qt::LeftButton);
            ASSERT_TRUE(options->isOpen());
            ::test::expectShowsGlyph(&window, options, theme::icons::close());
            options->actionsMenu()->hide();
            ::test::expectShowsGlyph(&window, options, theme::icons::menu());
            // From the keys, spoken as the "Options" menu on its first item.
            options->setFocus(Qt::TabFocusReason);
            QTest::keyClick(options, Qt::Key_Space);
            ASSERT_TRUE(options->isOpen());
            EXPECT_EVENTUALLY(options->actionsMenu()->activeAction() == options->actionsMenu()->actions().value(0));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(options->actionsMenu())->text(QAccessible::Name),
                      QStringLiteral("Options"));
            options->actionsMenu()->hide();
        }
        // The drawer is checked only where a filter button exists, and only once it lies wholly
        // inside the view.
        if (view->area(0)->filterButton()) {
            QTest::mouseClick(view->area(0)->filterButton(), Qt::LeftButton);
            // Once it has slid in fully.
            auto *drawer = view->findChild<QWidget *>(QStringLiteral("filtersDrawer"));
            ASSERT_NE(drawer, nullptr);
            EXPECT_EVENTUALLY(QRect(view->mapTo(&window, QPoint()), view->size())
                                  .contains(QRect(drawer->mapTo(&window, QPoint()), drawer->size())));
            ::test::expectLayoutSound(&window, followWindow);
            // Closed so the next screen starts without an open drawer.
            view->scaffold()->endDrawer().close();
        }
    }
}

TEST_F(StatusListTest, AFailedLoadLeavesItsTabEmptyWithACountOfNoneAndTheOptionsFollowTheWork)
{
    StatusListView *view = openScreen(kExpired, 2);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(rows(0), 0);
    ui::SpeedDial *options = view->optionsButton();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isEnabled());
    auto *busy = options->findChild<QWidget *>(QStringLiteral("optionsBusy"));
    ASSERT_NE(busy, nullptr);
    // A sheet being written puts the progress indicator in place of the icon.
    global.isSubmitting.set(true);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_TRUE(options->text().isEmpty());
    global.isSubmitting.set(false);
    EXPECT_FALSE(busy->isVisible());

    // Refused as not acceptable, so that the failure road leaves the screen open.
    server.reset();
    // A 406 for the next two aggregate requests, one per tab.
    server.failWith(kAggregate, 406, QStringLiteral("NotAcceptableError: Database unavailable"), 2);
    banners.banners.clear();
    runOption(QStringLiteral("Refresh"));
    // Disabled while the shown tab loads, enabled again once both loads have settled.
    EXPECT_FALSE(options->isEnabled()) << "a placeholder while the shown tab loads";
    settled(2);
    EXPECT_TRUE(options->isEnabled());
    // A failed load leaves its tab empty and its title count at 0.
    for (int tab : {0, 1})
        EXPECT_EQ(rows(tab), 0);
    EXPECT_EQ(lists().tab1Title.get(), QStringLiteral("[0] Expired Members"));
    EXPECT_EQ(lists().tab2Title.get(), QStringLiteral("[0] In-Active Members"));
    ASSERT_FALSE(banners.banners.empty());
    // The banner shows the server's message without its "NotAcceptableError: " prefix.
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Database unavailable"));
}

TEST_F(StatusListTest, ThePhoneButtonCallsTheMembersStoredDigits)
{
    ASSERT_NE(openScreen(kBirthday, 2), nullptr);
    const MemberAndSubscriptions member = record(0, 0);
    StatusMemberCard *row = card(0, 0);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->findChild<QPushButton *>(QStringLiteral("phoneButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(launcher.opened().size() == 1);
    // The dialled URL is "tel:+" followed by the digits of the dial code and of the contact.
    EXPECT_EQ(launcher.opened().front().toString(),
              QStringLiteral("tel:+") + phoneDigits(member.countryCode()) + phoneDigits(member.memberContact()));
    EXPECT_FALSE(row->isExpanded()) << "the call leaves the card as it was";
}

// Tab goes from a row to its call button, which says whom it calls and dials on Space,
// then to the row's arrow and on to the next row; the registration chip is no stop.
TEST_F(StatusListTest, ARowsCallButtonFollowsItInTheTabOrderAndDialsByKeys)
{
    ASSERT_NE(openScreen(kActive, 2), nullptr);
    ASSERT_GE(rows(0), 2);
    const MemberAndSubscriptions member = record(0, 0);
    StatusMemberCard *row = card(0, 0);
    StatusMemberCard *next = card(0, 1);
    ASSERT_TRUE(row && next);
    auto *phone = row->findChild<QPushButton *>(QStringLiteral("phoneButton"));
    ASSERT_NE(phone, nullptr);
    // The call button is spoken as "Call" followed by the contact's digits.
    EXPECT_EQ(phone->accessibleName(), QStringLiteral("Call ") + ui::spokenDigits(member.memberContact()));

    row->setFocus();
    QStringList walked;
    // Three Tab presses move from the row to its call button, its expand arrow, then the next row;
    // the registration chip is skipped.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"phoneButton", "expandButton", next->objectName()}));
    EXPECT_EQ(QApplication::focusWidget(), next);

    // Two Shift+Tab presses from the next row go back through the arrow to the call button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), phone);
    // Space on the call button dials just as a click would.
    QTest::keyClick(phone, Qt::Key_Space);
    EXPECT_EVENTUALLY(launcher.opened().size() == 1);
    EXPECT_EQ(launcher.opened().front().toString(),
              QStringLiteral("tel:+") + phoneDigits(member.countryCode()) + phoneDigits(member.memberContact()));
    EXPECT_FALSE(row->isExpanded()) << "the call leaves the card as it was";
}

// The sheets depend on today's date: they run west of universal time too.
class StatusSheetDateTest : public StatusListTest {};

// Labels the whole suite "timezone", so it also runs in other time zones.
FERROWIN_SUITE_LABEL(StatusSheetDateTest, timezone);

TEST_F(StatusSheetDateTest, TheActiveSheetCountsTheDaysToEachExpiryOfTheShownTab)
{
    ASSERT_NE(openScreen(kActive, 2), nullptr);
    const models::gym_packages::GymPackages package = global.gymPackages.front();
    const std::string id = package.id().toStdString();
    const QString duration = QString::number(package.packageDuration()) + u' ' + package.packageDurationUnit();
    // Subscriptions end today, tomorrow, in two days and five days ago, plus one whose package is
    // not cached.
    const MemberAndSubscriptions member =
        row(Json::array({subscription(-30, 0, id), subscription(-30, 1, id), subscription(-30, 2, id),
                         subscription(-60, -5, id), subscription(-3, 9, "not-a-cached-package")}));
    const MemberAndSubscriptions bare = row(Json::array(), {{"memberName", "Bare Member"}});
    // The tab's rows are replaced in place, so the sheet is built from these two members without a
    // server read.
    lists().tab1Data.replace(
        {std::make_shared<MemberAndSubscriptions>(member), std::make_shared<MemberAndSubscriptions>(bare)});

    QString fileName;
    const XlsxContent sheet = downloadSheet(&fileName);
    EXPECT_TRUE(fileName.startsWith(QStringLiteral("Active Members_"))) << fileName.toStdString();
    EXPECT_EQ(sheet.sheetNames, QStringList{QStringLiteral("Sheet1")});
    // One sheet row as seven cells, with missing cells read as empty.
    const auto line = [&](int at) {
        QStringList cells;
        for (int column = 0; column < 7; ++column) {
            const auto found = sheet.cells.find({at, column});
            cells << (found == sheet.cells.end() ? QString() : found->second);
        }
        return cells;
    };
    const QStringList blank(7, QString());
    const QString period = QStringLiteral(" TO ");
    // Row 0 holds the title in the third column; row 1 is the header.
    EXPECT_EQ(line(0), QStringList({"", "", "Active Members", "", "", "", ""}));
    EXPECT_EQ(line(1), QStringList({"Form", "Member", "Contact", "Age", "Email", "Occupation", "Member Since"}));
    // The member cell is name, favour-of and favour name, joined by spaces.
    EXPECT_EQ(line(2)[1], member.memberName() + u' ' + member.memberFavourOf() + u' ' + member.memberFavourName());
    EXPECT_EQ(line(2)[2], member.countryCode() + u' ' + member.memberContact()) << "a blank after the dial code";
    EXPECT_EQ(line(2)[3], QString::number(yearsUntilToday(member.memberDob())) + QStringLiteral(" Yrs"));
    // A blank row separates the member line from its subscription lines.
    EXPECT_EQ(line(3), blank);
    const QString name = package.packageName();
    // One line per subscription in the order given. Zero and one days read "Day", two read "Days";
    // the one that ended five days ago shows "-" and "-5 Day".
    EXPECT_EQ(line(4),
              QStringList({"", "", name, duration, shownDay(-30) + period + shownDay(0), "Expiring in", "0 Day"}));
    EXPECT_EQ(line(5),
              QStringList({"", "", name, duration, shownDay(-30) + period + shownDay(1), "Expiring in", "1 Day"}));
    EXPECT_EQ(line(6),
              QStringList({"", "", name, duration, shownDay(-30) + period + shownDay(2), "Expiring in", "2 Days"}));
    EXPECT_EQ(line(7), QStringList({"", "", name, duration, shownDay(-60) + period + shownDay(-5), "-", "-5 Day"}));
    // A package that is not cached shows "-" for both name and duration.
    EXPECT_EQ(line(8), QStringList({"", "", "-", "-", shownDay(-3) + period + shownDay(9), "Expiring in", "9 Days"}));
    EXPECT_EQ(line(9), blank);
    // The bare member's line comes after the first member's closing blank.
    EXPECT_EQ(line(10)[1], QStringLiteral("Bare Member ") + bare.memberFavourOf() + u' ' + bare.memberFavourName());
    // The bare member has no subscription lines, and the sheet ends with a closing blank row.
    EXPECT_EQ(line(11), blank);
    EXPECT_EQ(line(12), blank);
    EXPECT_EQ(line(13), blank) << "the closing row";
    // Fourteen rows in all, numbered 0 to 13.
    EXPECT_EQ(controller<activeExpiring::ActiveExpiringController>()->excelRows.size(), 14u);

    // With the second tab shown, its rows and its plain title; an empty tab is the title,
    // the header and one empty row.
    lists().tab2Data.replace({});
    lists().selectedTab.set(1);
    const XlsxContent second = downloadSheet(&fileName);
    EXPECT_TRUE(fileName.startsWith(QStringLiteral("Expiring in 7 Days_"))) << fileName.toStdString();
    EXPECT_EQ(controller<activeExpiring::ActiveExpiringController>()->excelRows.size(), 3u);
    EXPECT_EQ(controller<activeExpiring::ActiveExpiringController>()->excelTitle.get(),
              QStringLiteral("Expiring in 7 Days"));
}

TEST_F(StatusSheetDateTest, TheExpiredSheetCountsDaysAgoAndTellsARunningSubscriptionAsExpiring)
{
    ASSERT_NE(openScreen(kExpired, 2), nullptr);
    const std::string id = global.gymPackages.front().id().toStdString();
    const MemberAndSubscriptions member =
        row(Json::array({subscription(-40, -1, id), subscription(-40, -10, id), subscription(-40, -2, id),
                         subscription(-5, 0, id), subscription(-5, 3, id)}));
    // On the expired screen the second tab is the in-active list.
    lists().tab2Data.replace({std::make_shared<MemberAndSubscriptions>(member)});
    lists().selectedTab.set(1);
    QString fileName;
    const XlsxContent sheet = downloadSheet(&fileName);
    EXPECT_TRUE(fileName.startsWith(QStringLiteral("In-Active Members_"))) << fileName.toStdString();
    // The state and day-count cells, columns 5 and 6.
    const auto state = [&](int at) {
        const auto found = sheet.cells.find({at, 5});
        const auto days = sheet.cells.find({at, 6});
        return QStringList{found == sheet.cells.end() ? QString() : found->second,
                           days == sheet.cells.end() ? QString() : days->second};
    };
    EXPECT_EQ(sheet.cells.at({0, 2}), QStringLiteral("In-Active Members"));
    // Ended subscriptions show "Expired " with a trailing space and the days ago, in the given
    // order and not sorted.
    EXPECT_EQ(state(4), QStringList({"Expired ", "1 Day ago"}));
    EXPECT_EQ(state(5), QStringList({"Expired ", "10 Days ago"}));
    EXPECT_EQ(state(6), QStringList({"Expired ", "2 Days ago"}));
    // Still running: never "Expired -N Day ago".
    EXPECT_EQ(state(7), QStringList({"Expiring in", "0 Day"}));
    EXPECT_EQ(state(8), QStringList({"Expiring in", "3 Days"}));
}

TEST_F(StatusSheetDateTest, ASearchNarrowsTheSheetToTheRowsShown)
{
    ASSERT_NE(openScreen(kExpired, 2), nullptr);
    ASSERT_GT(rows(0), 1);
    const MemberAndSubscriptions wanted = record(0, 0);
    server.reset();
    // Narrows tab 0 to the members matching the first row's regNo.
    search(0, wanted.regNo(), 1);
    QString fileName;
    const XlsxContent sheet = downloadSheet(&fileName);
    EXPECT_TRUE(fileName.startsWith(QStringLiteral("Expired Members_"))) << fileName.toStdString();
    int members = 0;
    // Counts the non-empty first-column cells from row 2 on, past the title and header; each
    // member line has its form there.
    for (const auto &[place, text] : sheet.cells)
        members += place.first >= 2 && place.second == 0 && !text.isEmpty();
    EXPECT_EQ(members, rows(0));
    // The first member line carries the searched regNo.
    EXPECT_EQ(sheet.cells.at({2, 0}), wanted.regNo());
}

}  // namespace
