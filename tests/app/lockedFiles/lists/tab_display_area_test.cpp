/*
 * Tests the first tab's display area and the tab bar against a signed-in client whose server
 * records each request. ListAreaTest builds a MemberTabsController and a MyTab1DisplayArea on it.
 * Each test then either sets the controller's observables by hand or drives keys, clicks,
 * scrolling and the connection status. It waits with ASSERT_EVENTUALLY until area->shown(), the
 * rows or the loading flag settle, and then checks the rows, the status views and the server's
 * requests. showArea must run before any helper that reads controller or area.
 */
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/circular_progress.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
#include "support/case_name.h"
#include "support/member_tabs_controller.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace ferrowin;
using Json = nlohmann::ordered_json;
using ::test::MemberTabsController;
using Shown = BaseTabDisplayArea::Shown;

namespace {

// Fixture shared by every list and tab-bar test here; filterPresses counts calls of the filter
// action handed to the area.
class ListAreaTest : public ::test::SignedInClient {
protected:
    // The first tab's area with search and filter, shown at 400 x 300.
    void showArea(int pageSize)
    {
        // The area is built on a reference to this controller, so the controller has to exist
        // first.
        controller = std::make_unique<MemberTabsController>(pageSize);
        // The filter lambda only counts presses, which FilterButtonRunsTheScreensAction reads
        // back.
        area = std::make_unique<MyTab1DisplayArea>(*controller, true, true, theme::icons::filterList(),
                                                   [this] { ++filterPresses; });
        area->resize(400, 300);
        area->show();
    }

    // Reloads the first tab and waits for its page.
    void loadFirstPage()
    {
        // Tab index 0 is the first tab; the wait needs both the loading flag down and the rows on
        // screen, since either alone can hold mid-load.
        resetThenFetchNewData(*controller, 0);
        ASSERT_EVENTUALLY(!controller->isLoadingTab1.get() && area->shown() == Shown::Rows);
    }

    // The demo club's members, n of them, as the first tab's decoder reads them.
    RecordList members(int n)
    {
        // Builds an array of n copies of the server's first MemberInfo record; with n = 0 it is an
        // empty array, which decodes to an empty list.
        Json docs = Json::array();
        const Json member = firstRecord("MemberInfo");
        for (int i = 0; i < n; ++i)
            docs.push_back(member);
        const std::string text = docs.dump();
        // The parser has to stay alive while tab1DataModel reads the parsed element, so the decode
        // happens inside this scope.
        simdjson::dom::parser parser;
        return controller->tab1DataModel(parser.parse(text));
    }

    // Counts the server's members of a status in one reply, using a limit far above any page;
    // ScrollingToTheEnd compares the paged total against it.
    int serverCount(int status) const
    {
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "MemberInfo"}, {"useWhere", {{"status", status}}}, {"useLimit", 100000}}, token);
        return int(reply.body.at("data").at("docs").size());
    }

    // The page is in and drawn: the list has a row per record, and the progress row while
    // more pages exist.
    bool settled() const
    {
        // A progress row is expected only while more pages exist and the search text is empty: 5
        // records with more data give 6 rows, or 5 rows once the search text is "Ra".
        const bool more = controller->tab1MoreData.get() && controller->tab1SearchText.isEmpty();
        return !controller->isLoadingTab1.get()
               && rows()->rowCount() == controller->tab1Data.get().size() + (more ? 1 : 0);
    }

    // The status view of that name, when it is on screen.
    const EmptyFailureNoInternetView *shownStatusView(const char *objectName) const
    {
        // Returns null for a view that exists but is hidden, so a test can tell which status view
        // is actually on screen.
        const auto *view = area->findChild<EmptyFailureNoInternetView *>(QLatin1String(objectName));
        return view && view->isVisible() ? view : nullptr;
    }

    ui::VirtualList *rows() const { return area->list(); }
    // Moving the bar to its maximum brings the end of the list into view, which is what asks the
    // area for the next page.
    void scrollToEnd() const { rows()->verticalScrollBar()->setValue(rows()->verticalScrollBar()->maximum()); }
    bool lastRowIsProgress() const
    {
        // The progress row is recognised only by its object name "progressRow".
        QWidget *last = rows()->rowWidget(rows()->rowCount() - 1);
        return last && last->objectName() == QLatin1String("progressRow");
    }

    std::unique_ptr<MemberTabsController> controller;
    // Declared after controller, so it is destroyed first and never outlives the controller it
    // refers to.
    std::unique_ptr<BaseTabDisplayArea> area;
    int filterPresses = 0;
};

// What the area shows for each state of its tab.
struct ShownCase {
    // Case name, printed by PrintTo and used for the test's name.
    const char *name;
    bool loading;
    // Value put into tab1UsePage, the page the tab stands at.
    int page;
    int records;
    bool moreData;
    const char *searchText;
    // Text put into tab1PageError; an empty string means no error.
    const char *pageError;
    // When true, connectionStatus is set to 0 before anything else.
    bool offline;
    Shown shown;
    int rowCount;  // rows of the list when it is shown
};

// Makes gtest print a case by its name alone.
void PrintTo(const ShownCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListAreaShownTest : public ListAreaTest, public ::testing::WithParamInterface<ShownCase> {};

// Cases in order: loading the first page shows the skeleton, while a further page keeps the 5 rows
// plus the progress row. A malformed later page also keeps its 6 rows, and an error on page 1
// shows the page error. Being offline wins over both rows and loading. Row counts for offline
// cases are never checked.
const ShownCase kShownCases[] = {
    {"loadingTheFirstPage", true, 1, 0, true, "", "", false, Shown::Skeleton, 0},
    {"loadingAFurtherPage", true, 2, 5, true, "", "", false, Shown::Rows, 6},
    {"loadedEmpty", false, 1, 0, false, "", "", false, Shown::Empty, 0},
    {"moreDataWithoutSearch", false, 2, 5, true, "", "", false, Shown::Rows, 6},
    {"moreDataWithSearch", false, 2, 5, true, "Ra", "", false, Shown::Rows, 5},
    {"lastPage", false, 3, 5, false, "", "", false, Shown::Rows, 5},
    {"malformedFirstPage", false, 1, 0, true, "", R"(element 0: MemberInfo: key "memberNo")", false, Shown::PageError,
     0},
    {"malformedLaterPage", false, 2, 5, true, "", R"(element 0: MemberInfo: key "memberNo")", false, Shown::Rows, 6},
    {"offlineWithRows", false, 2, 5, true, "", "", true, Shown::Offline, 6},
    {"offlineWhileLoading", true, 1, 0, true, "", "", true, Shown::Offline, 0},
};

TEST_P(ListAreaShownTest, ShowsWhatTheTabHolds)
{
    const ShownCase &c = GetParam();
    showArea(40);
    controller->sends = false;
    const RecordList records = members(c.records);
    // 0 stands for offline and 1 for online in global.connectionStatus.
    global.connectionStatus.set(c.offline ? 0 : 1);
    controller->tab1Data.set(records);
    controller->tab1UsePage.set(c.page);
    controller->tab1MoreData.set(c.moreData);
    controller->isLoadingTab1.set(c.loading);
    controller->tab1PageError.set(QString::fromUtf8(c.pageError));
    area->searchField()->setText(QString::fromUtf8(c.searchText));
    controller->isLoadingTab1.set(c.loading);  // emptying the field starts a reload

    ASSERT_EVENTUALLY(area->shown() == c.shown);
    // The search field is visible exactly for Empty, Rows and PageError, so it is hidden during
    // the skeleton and while offline.
    EXPECT_EQ(area->searchField()->isVisible(),
              c.shown == Shown::Empty || c.shown == Shown::Rows || c.shown == Shown::PageError);
    // Offline cases stop here, so their rowCount values are not checked.
    if (c.offline)
        return;
    if (c.shown == Shown::Rows) {
        EXPECT_EQ(rows()->rowCount(), c.rowCount);
        // The last row is the progress row exactly when the list has more rows than records, as 6
        // > 5 in moreDataWithoutSearch.
        EXPECT_EQ(lastRowIsProgress(), c.rowCount > c.records);
    }
    if (c.shown == Shown::PageError) {
        const auto *error = shownStatusView("pageErrorView");
        ASSERT_NE(error, nullptr);
        // The subtitle must name the key from the decoder's error text.
        EXPECT_TRUE(error->subtitle().contains(QLatin1String("memberNo")));
    }
}

INSTANTIATE_TEST_SUITE_P(ListArea, ListAreaShownTest, ::testing::ValuesIn(kShownCases), ::test::caseName);

// What the search field does with the tab: keystrokes, deletions and Enter.
struct SearchCase {
    const char *name;
    // Text typed into the search field, one key at a time.
    const char *typed;
    // Backspaces pressed after the typing and after any Enter.
    int backspaces;
    bool enter;
    bool slowServer;  // the reload started by Enter is still running during the backspaces
    int reloads;      // first-page loads the keys started
    // Expected tab1SearchText after all keys.
    const char *searchText;
};

void PrintTo(const SearchCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListAreaSearchTest : public ListAreaTest, public ::testing::WithParamInterface<SearchCase> {};

// In deletingToEmptyReloadsOnce, "abc" and 3 backspaces empty the field, which gives 1 reload and
// an empty search text. Two backspaces leave "a" and no reload. In the last case, Enter starts a
// reload that is held back, and emptying the field during it adds no second reload.
const SearchCase kSearchCases[] = {
    {"typingOnlyKeepsTheText", "abc", 0, false, false, 0, "abc"},
    {"enterReloadsWithTheText", "abc", 0, true, false, 1, "abc"},
    {"deletingToEmptyReloadsOnce", "abc", 3, false, false, 1, ""},
    {"deletingPartOfItDoesNotReload", "abc", 2, false, false, 0, "a"},
    {"emptyingWhileLoadingKeepsTheTextButDoesNotReload", "ab", 2, true, true, 1, ""},
};

TEST_P(ListAreaSearchTest, ReloadsOnEnterAndWhenEmptied)
{
    const SearchCase &c = GetParam();
    showArea(40);
    loadFirstPage();
    server.reset();
    int reloads = 0;
    // A reload is counted when loading turns on at page 1 with no data, which is a first-page load
    // from scratch; using the controller as context ties the connection to its lifetime.
    QObject::connect(&controller->isLoadingTab1, &state::ObservableBase::changed, controller.get(), [&] {
        if (controller->isLoadingTab1.get() && controller->tab1UsePage.get() == 1
            && controller->tab1Data.get().isEmpty())
            ++reloads;
    });
    if (c.slowServer)
        server.delay(QStringLiteral("common/getAll"), 5000, 1);

    QLineEdit *field = area->searchField();
    ASSERT_EQ(field->objectName(), QStringLiteral("searchTab0"));
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    if (c.enter)
        QTest::keyClick(field, Qt::Key_Return);
    for (int i = 0; i < c.backspaces; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);

    // Checked straight after the keys, with no event loop in between, so any reload must have
    // started during the key handling.
    EXPECT_EQ(reloads, c.reloads);
    EXPECT_EQ(controller->tab1SearchText, QString::fromUtf8(c.searchText));
    server.reset();
    ASSERT_EVENTUALLY(!controller->isLoadingTab1.get());
    const auto requests = server.requestsTo(QStringLiteral("common/getAll"));
    if (c.enter) {
        ASSERT_FALSE(requests.empty());
        // The typed text goes to the server as a regex on memberName, starting again at page 1.
        EXPECT_EQ(requests.front().json().at("useWhere").at("memberName").at("$regex"), c.typed);
        EXPECT_EQ(requests.front().json().at("usePage"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ListArea, ListAreaSearchTest, ::testing::ValuesIn(kSearchCases), ::test::caseName);

TEST_F(ListAreaTest, FilterButtonRunsTheScreensAction)
{
    // The filter button is named after tab 0 and calls the action given to showArea once per
    // click.
    showArea(40);
    ASSERT_NE(area->filterButton(), nullptr);
    EXPECT_EQ(area->filterButton()->objectName(), QStringLiteral("filterTab0"));
    QTest::mouseClick(area->filterButton(), Qt::LeftButton);
    EXPECT_EQ(filterPresses, 1);

    // A SinglePageDisplayArea built with both flags false has neither a search field nor a filter
    // button.
    SinglePageDisplayArea single(*controller, false, false, {}, {});
    EXPECT_EQ(single.searchField(), nullptr);
    EXPECT_EQ(single.filterButton(), nullptr);
}

TEST_F(ListAreaTest, ScrollingToTheEndPagesThroughEveryMember)
{
    // Pages of 10. Each step waits for the page to settle, scrolls to the end and waits again. The
    // step cap of 100 stops a list that never reports its last page.
    showArea(10);
    loadFirstPage();
    for (int step = 0; controller->tab1MoreData.get(); ++step) {
        ASSERT_LT(step, 100);
        ASSERT_EVENTUALLY(settled());
        scrollToEnd();
        ASSERT_EVENTUALLY(settled());
    }
    const int all = serverCount(1);
    ASSERT_GT(all, 100) << "the demo club has members for many pages";
    EXPECT_EQ(controller->tab1Data.get().size(), all);
    EXPECT_EQ(rows()->rowCount(), all) << "no progress row after the last page";
    const auto requests = server.requestsTo(QStringLiteral("common/getAll"));
    int page = 0;
    // Requests without usePage, such as serverCount's, are skipped, and the pages must run 1, 2, 3
    // and so on with none twice.
    for (const auto &request : requests)
        if (request.json().contains("usePage"))
            EXPECT_EQ(request.json().at("usePage"), ++page) << "every page once, in order";
    // The number of pages is the member count divided by 10 and rounded up: 123 members give (123
    // + 9) / 10 = 13 pages.
    EXPECT_EQ(page, (all + 9) / 10);
}

TEST_F(ListAreaTest, WithASearchTextThereIsNoProgressRowYetTheEndStillLoadsTheNextPage)
{
    // With a search text the list shows no progress row, so 25 records give 25 rows, yet scrolling
    // to the end must still fetch page 2.
    showArea(25);
    QTest::keyClicks(area->searchField(), QStringLiteral("a"));
    QTest::keyClick(area->searchField(), Qt::Key_Return);
    ASSERT_EVENTUALLY(settled() && area->shown() == Shown::Rows);
    ASSERT_TRUE(controller->tab1MoreData.get()) << "the demo club has more than a page of members with an a";
    ASSERT_EQ(controller->tab1Data.get().size(), 25) << "the first page fills more than the view";
    EXPECT_EQ(rows()->rowCount(), 25);
    scrollToEnd();
    ASSERT_EVENTUALLY(settled() && controller->tab1Data.get().size() > 25);
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).back().json().at("usePage"), 2);
}

TEST_F(ListAreaTest, PagesShorterThanTheViewAreFollowedWithoutScrolling)
{
    // Pages of 3 rows are too short to fill a 300 px view. The area keeps fetching on its own
    // until the scroll range passes kEndDistance, without the bar moving from 0.
    showArea(3);
    resetThenFetchNewData(*controller, 0);
    ASSERT_EVENTUALLY(rows()->verticalScrollBar()->maximum() > BaseTabDisplayArea::kEndDistance
                      && !controller->isLoadingTab1.get());
    EXPECT_GT(controller->tab1UsePage.get(), 2);
    EXPECT_EQ(rows()->verticalScrollBar()->value(), 0);
    const qsizetype loaded = controller->tab1Data.get().size();
    // tab1UsePage names the next page to fetch: at usePage 5, four pages of 3 give 12 records.
    EXPECT_EQ(loaded, (controller->tab1UsePage.get() - 1) * 3) << "it stops once the view is filled";
}

TEST_F(ListAreaTest, FailedFurtherPageIsNotAskedForAgainUntilTheUserScrolls)
{
    // The first page is supplied by hand and the server fails every getAll, so the only fetch is
    // for a further page, and it fails.
    showArea(3);
    const RecordList firstPage = members(3);
    server.reset();
    server.failWith(QStringLiteral("common/getAll"), 500, QStringLiteral("Database busy"));
    controller->tab1UsePage.set(2);  // as after a first page: the failing request is a further page
    controller->tab1Data.set(firstPage);
    ASSERT_EVENTUALLY(controller->fetches == 1 && !controller->isLoadingTab1.get());
    // The redraw after the failure is a posted call; a second fetch would start in it.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(controller->fetches, 1);
    EXPECT_FALSE(controller->isLoadingTab1.get());
    EXPECT_EQ(area->shown(), Shown::Rows);

    // After this reset the next further page is expected to arrive, since the test waits for more
    // than 3 records.
    server.reset();
    // An angle delta of -120 is one wheel notch scrolling down; sendEvent delivers it at once, so
    // fetches can be checked on the next line.
    QWheelEvent wheel(QPointF(10, 10), rows()->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(rows()->viewport(), &wheel);
    EXPECT_EQ(controller->fetches, 2) << "a turn of the wheel at the end asks again";
    ASSERT_EVENTUALLY(controller->tab1Data.get().size() > 3);
}

TEST_F(ListAreaTest, OfflineReplacesTheRowsAndTheSameRowsReturnWithoutARequest)
{
    // After going offline and back online, the same first-row widget must be back and no new
    // getAll request sent, so the rows are kept rather than rebuilt.
    showArea(40);
    loadFirstPage();
    QPointer<QWidget> firstRow = rows()->rowWidget(0);
    ASSERT_TRUE(firstRow);
    server.reset();

    global.connectionStatus.set(0);
    ASSERT_EVENTUALLY(area->shown() == Shown::Offline);
    const auto *offline = shownStatusView("offlineView");
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->title(), QStringLiteral("Network Error"));
    EXPECT_EQ(offline->subtitle(), QStringLiteral("Internet not found !!"));
    EXPECT_FALSE(area->searchField()->isVisible());

    global.connectionStatus.set(1);
    ASSERT_EVENTUALLY(area->shown() == Shown::Rows);
    EXPECT_EQ(rows()->rowWidget(0), firstRow.data());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getAll")).empty());
}

TEST_F(ListAreaTest, EmptyFirstPageShowsTheSearchRowAndTheEmptyView)
{
    showArea(40);
    // A name that matches nobody gives an empty first page, and the search field stays visible so
    // it can be changed.
    area->searchField()->setText(QStringLiteral("no member is called this"));
    QTest::keyClick(area->searchField(), Qt::Key_Return);
    ASSERT_EVENTUALLY(!controller->isLoadingTab1.get() && area->shown() == Shown::Empty);
    const auto *empty = shownStatusView("emptyView");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), QStringLiteral("Content unavailable"));
    EXPECT_EQ(empty->subtitle(), QStringLiteral("Content not found"));
    EXPECT_TRUE(area->searchField()->isVisible());
}

TEST_F(ListAreaTest, MalformedRecordIsShownAsAnErrorNeverAsTheEmptyView)
{
    showArea(40);
    // One member record whose memberNo is set to 5.5 and served with status 200, so the decoder
    // fails rather than the request.
    Json page = {
        {"data", {{"docs", Json::array({firstRecord("MemberInfo")})}, {"hasNextPage", false}, {"nextPage", nullptr}}},
        {"message", "ok"}};
    page["data"]["docs"][0]["memberNo"] = 5.5;
    server.failWithBody(QStringLiteral("common/getAll"), 200, QByteArray::fromStdString(page.dump()));
    resetThenFetchNewData(*controller, 0);
    ASSERT_EVENTUALLY(!controller->isLoadingTab1.get() && area->shown() == Shown::PageError);
    const auto *error = shownStatusView("pageErrorView");
    ASSERT_NE(error, nullptr);
    // The view shows the fixed kUnreadablePage text, while the key name goes only into the single
    // report; there is exactly one error banner.
    EXPECT_EQ(error->subtitle(), PageDataHelper::kUnreadablePage);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Error);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].errorText.contains(QLatin1String("memberNo")));
}

// The row builder's rule: the screen's row for a record, the progress row past the last.
TEST_F(ListAreaTest, RowBuilderAnswersTheProgressRowPastTheLastRecord)
{
    showArea(40);
    controller->sends = false;
    controller->tab1Data.set(members(2));
    QWidget context;
    // Indexes 0 and 1 are the two records. Index 2, just past the last, gives the progress row
    // even with a search text, and so does index 7, far past the end.
    const struct {
        int index;
        const char *searchText;
        bool progress;
    } cases[] = {{0, "", false}, {1, "", false}, {2, "", true}, {2, "Ra", true}, {7, "", true}};
    for (const auto &c : cases) {
        controller->tab1SearchText = QString::fromUtf8(c.searchText);
        std::unique_ptr<QWidget> row(controller->tab1builder(&context, c.index));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->objectName() == QLatin1String("progressRow"), c.progress) << "index " << c.index;
        if (c.progress) {
            const auto *spinner = row->findChild<ui::CircularProgress *>();
            ASSERT_NE(spinner, nullptr);
            // The spinner must be the centred first item of the progress row's layout.
            EXPECT_TRUE(row->layout()->itemAt(0)->alignment() & Qt::AlignCenter);
        }
    }
}

// The tab bar: titles, the selected tab, and a tap with and without reloading.
struct TapCase {
    const char *name;
    // Passed to MyTabBar: whether tapping a tab reloads it.
    bool reloadOnTap;
    int tapped;
    // Expected: the tap starts loading and sends exactly one getAll.
    bool reloads;
};

void PrintTo(const TapCase &c, std::ostream *out)
{
    *out << c.name;
}

class TabBarTapTest : public ListAreaTest, public ::testing::WithParamInterface<TapCase> {};

// Tapping the tab already selected still reloads it when reloadOnTap is set.
const TapCase kTapCases[] = {
    {"otherTabReloadsIt", true, 1, true},
    {"selectedTabReloadsIt", true, 0, true},
    {"withoutReloadOnTapOnlySelects", false, 1, false},
};

TEST_P(TabBarTapTest, TapSelectsTheTab)
{
    const TapCase &c = GetParam();
    controller = std::make_unique<MemberTabsController>(40);
    // Starts with tab 0 selected, checked and in bold, titled "Members" and "Enquiries".
    MyTabBar bar(*controller, c.reloadOnTap);
    bar.resize(400, MyTabBar::kPreferredHeight);
    bar.show();
    ASSERT_NE(bar.tabButton(1), nullptr);
    EXPECT_EQ(bar.tabLabel(0)->text(), QStringLiteral("Members"));
    EXPECT_EQ(bar.tabLabel(1)->text(), QStringLiteral("Enquiries"));
    EXPECT_TRUE(bar.tabButton(0)->isChecked());
    EXPECT_TRUE(bar.tabLabel(0)->font().bold());

    QTest::mouseClick(bar.tabButton(c.tapped), Qt::LeftButton);
    EXPECT_EQ(controller->selectedTab.get(), c.tapped);
    EXPECT_TRUE(bar.tabButton(c.tapped)->isChecked());
    // With two tabs, 1 - tapped is the other tab.
    EXPECT_FALSE(bar.tabButton(1 - c.tapped)->isChecked());
    EXPECT_TRUE(bar.tabLabel(c.tapped)->font().bold());
    // Read right after the click, so a reload has to start during the click itself.
    EXPECT_EQ(controller->tab(c.tapped)->isLoading.get(), c.reloads);
    ASSERT_EVENTUALLY(!controller->tab(c.tapped)->isLoading.get());
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).size(), c.reloads ? 1u : 0u);

    // Changing a tab's title observable relabels the bar at once.
    controller->tab2Title.set(QStringLiteral("[40] Enquiries"));
    EXPECT_EQ(bar.tabLabel(1)->text(), QStringLiteral("[40] Enquiries"));
}

INSTANTIATE_TEST_SUITE_P(MyTabBar, TabBarTapTest, ::testing::ValuesIn(kTapCases), ::test::caseName);

TEST_F(ListAreaTest, OneTabScreenShowsASingleTitle)
{
    controller = std::make_unique<MemberTabsController>(40);
    // With totalTabs at 1 the bar builds a single button, with no second tab.
    controller->totalTabs = 1;
    MyTabBar bar(*controller, true);
    EXPECT_NE(bar.tabButton(0), nullptr);
    EXPECT_EQ(bar.tabButton(1), nullptr);
    EXPECT_EQ(bar.findChildren<QPushButton *>().size(), 1);
}

}  // namespace
