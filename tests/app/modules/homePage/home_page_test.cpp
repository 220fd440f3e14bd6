/*
 * Exercises the home page in the shell. It checks the figure cards and visit chart built from the
 * dashboard reply, the member counts fetched after a delay, reloading inside and after a window,
 * and a failed first load. It also covers layout and caption wrapping at several widths, the
 * chart's tooltips under each kind of pointer act, and keyboard reach of the chat button. The bar
 * chart is checked alone with replies of many lengths. HomePageTest uses the shell fixture's
 * server, router, clock, banners and global, and the fake clock is advanced by hand so that timed
 * requests fall exactly where each test puts them.
 */
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/modules/homePage/controllers/home_page_controller.h"
#include "app/modules/homePage/views/home_page_view.h"
#include "app/modules/homePage/widgets/analytic_info_card.h"
#include "app/modules/homePage/widgets/bar_chart_users.h"
#include "platform/services/launcher.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/bar_chart.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/tab_controller.h"
#include "support/shell_fixture.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

using namespace ferrowin;
using namespace std::chrono_literals;
using homePage::AnalyticInfoCard;
using homePage::BarChartUsers;
using homePage::HomePageView;

namespace {

// A page of the shell that asks the club server nothing, to leave the home page for.
const QString kElsewhere = QStringLiteral("/dashboard/artificial-intelligence");

class HomePageTest : public ::test::ShellTest {
protected:
    // Finds the home view under the shell view, or nullptr when the home page is not shown.
    HomePageView *home() const { return view()->findChild<HomePageView *>(); }
    // Maps each card's title to the text of its value label; if two cards shared a title, the
    // later one would win.
    std::map<QString, QString> figures() const
    {
        std::map<QString, QString> shown;
        for (AnalyticInfoCard *card : home()->cards())
            shown[card->info().title] = card->valueLabel()->text();
        return shown;
    }
    Json dashboardReply() const
    {
        // Asks the dashboard endpoint directly, so the reference data comes from the same server
        // the page read.
        return server.call(QStringLiteral("custom/dashboardData"), Json::object(), token).body["data"];
    }
};

TEST_F(HomePageTest, FiguresAndChartComeFromTheClubsDashboardReply)
{
    ASSERT_NE(home(), nullptr);
    const Json data = dashboardReply();
    auto shown = figures();
    // The collection is money, formatted with indianPriceFormat, while the two counts below show
    // as plain integers.
    EXPECT_EQ(shown["Today's Collection"], indianPriceFormat(data["todayCollection"].get<double>()));
    EXPECT_EQ(shown["Today's Follow-Ups"].toStdString(), std::to_string(data["todayFollowUp"].get<qint64>()));
    EXPECT_EQ(shown["Total Members"].toStdString(), std::to_string(data["totalMembers"].get<qint64>()));
    // The four subscription counts still show the placeholder, since they are fetched only after
    // the delay.
    for (const char *count : {"Active Members", "Expiring Members", "Expired Members", "In-Active Members"})
        EXPECT_EQ(shown[QString::fromLatin1(count)], "...") << count;
    // The balance card shows the business record's limit as a plain number.
    EXPECT_EQ(shown["Whatsapp Balance"], QString::number(global.businessInfo->smsLimit()));
    EXPECT_EQ(controller()->tabControllerMainBar->index(), 0);
    EXPECT_FALSE(global.isSubmitting.get());

    // The chart: the second to the eighth day, labelled with day and month on a wide window.
    BarChartUsers *chart = home()->visitPanel()->chart();
    QList<qreal> counts;
    QStringList labels;
    const Json &graph = data["visitGraph"];
    ASSERT_GE(graph.size(), 8u) << "the demo club sends a full week after the point not drawn";
    // Only positions 1 to 7 are drawn because position 0 is skipped; with 8 points that gives
    // seven bars.
    for (std::size_t at = 1; at <= 7 && at < graph.size(); ++at) {
        counts << qreal(graph[at]["count"].get<qint64>());
        const QString date = QString::fromStdString(graph[at]["date"].get<std::string>());
        // On a wide window each label is the day and the month joined by a dash.
        labels << myNowOnlyDateForUser(date) + u'-' + myNowOnlyMonthForUser(date);
    }
    qreal total = 0;
    for (qreal count : counts)
        total += count;
    ASSERT_GT(total, 0) << "the demo club has visits in the last week";
    EXPECT_EQ(chart->barHeights(), counts);
    EXPECT_EQ(chart->labels(), labels);
    // A screen reader hears the chart once, with each bar's label and value.
    auto *drawn = chart->findChild<ui::BarChart *>();
    ASSERT_NE(drawn, nullptr);
    QStringList bars;
    for (qsizetype at = 0; at < counts.size(); ++at)
        bars << labels[at] + QStringLiteral(": ") + QLocale().toString(counts[at]);
    EXPECT_EQ(drawn->accessibleName(), QStringLiteral("Visits"));
    EXPECT_EQ(drawn->accessibleDescription(), bars.join(QStringLiteral(", ")));
    EXPECT_TRUE(chart->accessibleName().isEmpty()) << "said once, not by each layer";
    // A figure is read once, caption first, where its value stands.
    for (QWidget *card : home()->findChildren<QWidget *>(QStringLiteral("analyticInfoCard"))) {
        auto *value = card->findChild<QLabel *>(QStringLiteral("figureValue"));
        auto *caption = card->findChild<QWidget *>(QStringLiteral("figureCaption"));
        ASSERT_TRUE(value && caption);
        EXPECT_EQ(value->accessibleName(), caption->toolTip() + QStringLiteral(": ") + value->text());
        EXPECT_EQ(ui::presentationOf(caption), ui::Presentation::Decoration);
    }

    // The member counts follow 5 s after the load, in order, and the cards show them.
    clock.advance(4999ms);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/aggregateMembers")).empty());
    // The millisecond that completes the 5 s delay; four aggregate requests follow, one for each
    // count.
    clock.advance(1ms);
    ASSERT_EVENTUALLY(global.nonActiveSubsCount.get() != "...");
    shown = figures();
    EXPECT_EQ(shown["Active Members"], global.activeSubsCount.get());
    EXPECT_EQ(shown["In-Active Members"], global.nonActiveSubsCount.get());
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size(), 4u);
}

TEST_F(HomePageTest, ASecondLoadWithinTheWindowAsksNoCounts)
{
    // Lets the first load's counts go out before the counted part of the test starts.
    clock.advance(5s);
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size() == 4);
    server.reset();
    router.toNamed(kElsewhere);
    settle();
    router.toNamed(QStringLiteral("/dashboard/home-page"));
    // The business record is asked for once the figures arrived and the counts' delay began.
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getOne")).size() == 1);
    // Ten seconds after coming back, still no counts, because the earlier fetch lies inside the
    // window.
    clock.advance(10s);
    settle();
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/aggregateMembers")).empty());
    // Another 110 s carries the clock past the window, so the next return is followed by the four
    // counts 5 s after it.
    clock.advance(110s);
    router.toNamed(kElsewhere);
    settle();
    router.toNamed(QStringLiteral("/dashboard/home-page"));
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getOne")).size() == 2);
    clock.advance(5s);
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size() == 4);
}

TEST_F(HomePageTest, AFailedFirstLoadKeepsTheSkeletonAndStillRunsWhatFollows)
{
    // Makes the dashboard read fail with a 500 carrying the message that the banner must show.
    server.failWith(QStringLiteral("custom/dashboardData"), 500, QStringLiteral("Try later"), 1);
    // Leaving with offAllNamed and flushing deferred deletes removes the old page, so the next
    // route builds a new one that loads again.
    router.offAllNamed(kElsewhere);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    router.toNamed(QStringLiteral("/dashboard/home-page"));
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getOne")).size() == 1);
    settle();
    EXPECT_TRUE(home()->findChild<QWidget *>(QStringLiteral("homePageSkeleton"))->isVisible());
    EXPECT_TRUE(home()->cards().isEmpty());
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, "Try later");
    // The failure is shown as a banner, and the router does not move to the network issue page.
    EXPECT_FALSE(router.currentRoute().startsWith(QStringLiteral("/network-issue")));
    // Even after the failed figures, the delayed counts still go out.
    clock.advance(5s);
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size() == 4);
}

TEST_F(HomePageTest, LayoutIsSoundAtEveryWidthWhileTheFiguresLoadAndWithTheirCounts)
{
    // Forces the registered controller into loading so that the skeleton shows, and the layout is
    // checked in that state too.
    auto &page = state::Registry::instance().get<homePage::HomePageController>();
    page.isLoading.set(true);
    settle();
    ASSERT_TRUE(home()->findChild<QWidget *>(QStringLiteral("homePageSkeleton"))->isVisible());
    expectShellLayoutSound();
    page.isLoading.set(false);
    clock.advance(5s);
    ASSERT_EVENTUALLY(global.nonActiveSubsCount.get() != "...");
    settle();
    expectShellLayoutSound();
}

TEST_F(HomePageTest, TheLastFiguresScrollClearOfTheChatButton)
{
    QScrollArea *scroll = home()->findChild<QScrollArea *>(QStringLiteral("homePageScroll"));
    ASSERT_NE(scroll, nullptr);
    // Each width class size is tried with the page scrolled to its end.
    for (const QSize &size : ::test::widthClassSizes()) {
        SCOPED_TRACE(size.width());
        router.view()->resize(size);
        settle();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        // No figure panel may overlap the floating button once the page is scrolled to the bottom.
        const QRect button = placeOf(home()->whatsAppButton());
        QList<QWidget *> figures{home()->visitPanel()};
        for (AnalyticInfoCard *card : home()->cards())
            figures << card;
        for (QWidget *figure : figures)
            EXPECT_FALSE(placeOf(figure).intersects(button)) << figure->accessibleName().toStdString();
    }
}

// How the pointer comes to a bar of the chart on the home page, in the shell.
enum class PointerAct { MovesOnto, RestsOn, Clicks };

// A case name, used for the test's name, and the pointer acts performed in order on a bar.
struct BarTipCase {
    const char *name;
    std::vector<PointerAct> acts;
};

// Lets googletest print a case by its name instead of its bytes.
void PrintTo(const BarTipCase &c, std::ostream *out)
{
    *out << c.name;
}

class BarTipTest : public HomePageTest, public ::testing::WithParamInterface<BarTipCase> {
protected:
    // Returns early if the base SetUp failed fatally, since the home page may then be absent. The
    // chart must be drawn in a scroll area view, whose viewport receives the pointer events. The
    // panel is scrolled into view and the window is made active, because Qt shows tooltips for
    // active windows. Any tip left over is hidden so that it cannot satisfy a check.
    void SetUp() override
    {
        HomePageTest::SetUp();
        if (HasFatalFailure())
            return;
        chart = home()->visitPanel()->chart()->chart();
        ASSERT_NE(chart->drawingWidget(), nullptr);
        auto *view = qobject_cast<QAbstractScrollArea *>(chart->drawingWidget());
        ASSERT_NE(view, nullptr) << "the chart is drawn in a scene's view";
        viewport = view->viewport();
        home()->findChild<QScrollArea *>(QStringLiteral("homePageScroll"))->ensureWidgetVisible(home()->visitPanel());
        router.view()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(router.view()));
        hideTip();
    }
    // Hides the tip after each case so that it does not carry into the next.
    void TearDown() override
    {
        hideTip();
        HomePageTest::TearDown();
    }
    static void hideTip()
    {
        QToolTip::hideText();
        EXPECT_EVENTUALLY(!QToolTip::isVisible());
    }
    // As the window system has the pointer do it at `at`, in the chart's viewport.
    void act(PointerAct how, const QPoint &at)
    {
        // Each act ends with settle(), so the chart has handled it before the next act or check.
        switch (how) {
        case PointerAct::MovesOnto:
            QTest::mouseMove(viewport, at);
            break;
        case PointerAct::RestsOn: {
            // What Qt sends to the widget under a pointer that has come to rest.
            QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
            QCoreApplication::sendEvent(viewport, &rest);
            break;
        }
        case PointerAct::Clicks:
            // A click is a press and a release at the same point, with no modifiers.
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
            break;
        }
        settle();
    }

    ui::BarChart *chart = nullptr;
    QWidget *viewport = nullptr;
};

const BarTipCase kBarTipCases[] = {
    {"movingOntoABar", {PointerAct::MovesOnto}},
    // Qt asks the view for its tooltip once the pointer rests; the bar's must stand.
    {"restingOnABar", {PointerAct::RestsOn}},
    {"restingAfterMovingOntoABar", {PointerAct::MovesOnto, PointerAct::RestsOn}},
    {"clickingABar", {PointerAct::Clicks}},
};

TEST_P(BarTipTest, ABarUnderThePointerShowsItsCountUntilThePointerLeavesIt)
{
    const QList<qreal> heights = chart->barHeights();
    ASSERT_FALSE(heights.isEmpty());
    // Checks the first bar and the tallest one; when they are the same bar, it is checked twice.
    for (int index : {0, int(std::max_element(heights.begin(), heights.end()) - heights.begin())}) {
        SCOPED_TRACE(index);
        QRect bar;
        // Waits until the bar is laid out taller than 4 px, so that its centre lies on the bar.
        ASSERT_EVENTUALLY(!(bar = chart->barRect(index).toRect()).isEmpty() && bar.height() > 4);
        // The expected tip is the integer count; for example, a height of 7.0 gives "7".
        const QString count = QString::number(qint64(heights[index]));
        for (PointerAct how : GetParam().acts)
            act(how, bar.center());
        EXPECT_EVENTUALLY(QToolTip::isVisible() && QToolTip::text() == count);
        EXPECT_EQ(QToolTip::text(), count);
        // Off the bars, above the tallest in the plot's empty top, the tooltip goes and none shows.
        const QPoint away(bar.center().x(),
                          chart->barRect(int(std::max_element(heights.begin(), heights.end()) - heights.begin())).top()
                              - 40);
        QTest::mouseMove(viewport, away);
        act(PointerAct::RestsOn, away);
        EXPECT_EVENTUALLY(!QToolTip::isVisible());
    }
}

// Names each instance after its case, for example BarTips/BarTipTest.restingOnABar/0.
INSTANTIATE_TEST_SUITE_P(BarTips, BarTipTest, ::testing::ValuesIn(kBarTipCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The floating chat button is a stop of the page's Tab order, named by what it does,
// with a support number in the build and without one; Space opens the support chat, or
// says that there is none.
TEST_F(HomePageTest, TheChatButtonIsReachedByTabAndAnswersSpace)
{
    // Keeps the variable's value so it can be restored after both cases.
    const QByteArray saved = qgetenv("FERROWIN_SUPPORT_WHATSAPP");
    const struct {
        const char *number;
        const char *description;
        const char *opened;  // nullptr: the banner below
    } cases[] = {
        {"919800000000", "Opens a WhatsApp chat with our support line", "https://wa.me/919800000000"},
        {"", "Not set up: no support WhatsApp number", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // The empty string case stands for a build without a support number.
        qputenv("FERROWIN_SUPPORT_WHATSAPP", c.number);
        router.offAllNamed(kElsewhere);
        settle();
        // Flushes deferred deletes so that the page opened next is a new one that reads the number
        // just set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        router.toNamed(QStringLiteral("/dashboard/home-page"));
        ASSERT_EVENTUALLY(home() && !home()->cards().isEmpty());
        QToolButton *chat = home()->whatsAppButton();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(chat);
        EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Connect with us on WhatsApp"));
        EXPECT_EQ(node->text(QAccessible::Description), QLatin1String(c.description));

        // A page of figures: the focus starts on the frame's Home tab, not on the chat.
        router.view()->window()->activateWindow();
        auto *tabs = router.view()->findChild<QWidget *>(QStringLiteral("topTabBar"));
        ASSERT_NE(tabs, nullptr);
        QWidget *start = tabs->findChild<QWidget *>(QStringLiteral("tab0"));
        ASSERT_NE(start, nullptr);
        EXPECT_EVENTUALLY(QApplication::focusWidget() == start);
        start->setFocus();
        bool reached = false;
        // Presses Tab up to 80 times and stops as soon as the chat button has the focus.
        for (int step = 0; step < 80 && !reached; ++step) {
            // The key goes to the focused widget, or to the Home tab when nothing has the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : start, Qt::Key_Tab);
            reached = QApplication::focusWidget() == chat;
        }
        EXPECT_TRUE(reached) << "Tab never came to the chat button";
        // Created before the key press, so it records what Space opens.
        services::RecordingUrlLauncher launcher;
        banners.banners.clear();
        QTest::keyClick(chat, Qt::Key_Space);
        settle();
        if (c.opened) {
            ASSERT_EQ(launcher.opened().size(), 1u);
            EXPECT_EQ(launcher.opened()[0].toString(), QLatin1String(c.opened));
        } else {
            EXPECT_TRUE(launcher.opened().empty());
            ASSERT_EQ(banners.banners.size(), 1u);
            EXPECT_EQ(banners.banners.back().message, "The support chat is not set up: no support WhatsApp number");
        }
    }
    qputenv("FERROWIN_SUPPORT_WHATSAPP", saved);
}

// A caption shown whole: every word of it drawn, on as many lines as it takes.
::testing::AssertionResult captionShownWhole(const QWidget *caption, const QString &title)
{
    // For a fitting label, the text it actually draws must be the whole title.
    if (const auto *fitted = qobject_cast<const ui::FitTextLabel *>(caption)) {
        if (fitted->shownText() != title)
            return ::testing::AssertionFailure() << "drawn as \"" << fitted->shownText().toStdString() << '"';
        return ::testing::AssertionSuccess();
    }
    const auto *label = qobject_cast<const QLabel *>(caption);
    if (!label)
        return ::testing::AssertionFailure() << "no label";
    if (label->text() != title)
        return ::testing::AssertionFailure() << "says \"" << label->text().toStdString() << '"';
    // A wrapping label passes when its height is at least what its width needs. A one-line label
    // passes when the title's advance fits the contents width.
    const int width = label->contentsRect().width();
    const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                        : label->fontMetrics().horizontalAdvance(title) <= width;
    if (!fits)
        return ::testing::AssertionFailure() << "cut at " << label->width() << 'x' << label->height();
    return ::testing::AssertionSuccess();
}

// With the text scaled up (QT_SCALE_FACTOR=1.5 on a 1440x900 or a 1280x800 screen) the
// window is 960 or 853 wide in the program's own pixels: the cards are narrower than
// their captions at one line, and keep every word by wrapping.
TEST_F(HomePageTest, FigureCaptionsKeepAllTheirWordsWhenTheTextIsScaledUp)
{
    std::vector<QSize> sizes = ::test::widthClassSizes();
    // Adds the two scaled window sizes to the width class sizes.
    sizes.insert(sizes.end(), {QSize(960, 600), QSize(853, 533)});
    for (const QSize &size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << 'x' << size.height());
        router.view()->resize(size);
        settle();
        // All eight cards must be present at every size.
        ASSERT_EQ(home()->cards().size(), 8);
        for (AnalyticInfoCard *card : home()->cards()) {
            const auto *caption = card->findChild<QWidget *>(QStringLiteral("figureCaption"));
            ASSERT_NE(caption, nullptr);
            EXPECT_TRUE(captionShownWhole(caption, card->info().title)) << card->info().title.toStdString();
            EXPECT_TRUE(card->rect().contains(caption->geometry())) << card->info().title.toStdString();
        }
        // The page's own layout; the shell around it is the shell's tests' to hold.
        if (QWidget *chat = home()->whatsAppButton())
            ::test::declareOverlay(chat);
        const QStringList faults = ::test::layoutFaults(home());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// The chart alone, from figures replies of every length.
class VisitChartTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    // Builds a graph with one point per count, on consecutive days of one month, and parses it
    // with the app's dashboard parser so that the chart receives real VisitGraph values.
    static QList<homePage::VisitGraph> visits(const std::vector<int> &counts)
    {
        Json graph = Json::array();
        for (std::size_t day = 0; day < counts.size(); ++day)
            graph.push_back(
                {{"date", "2026-12-0" + std::to_string(day + 1) + "T00:00:00.000Z"}, {"count", counts[day]}});
        const Json data = {{"totalMembers", 0}, {"todayCollection", 0}, {"todayFollowUp", 0}, {"visitGraph", graph}};
        return models::dashboard_data::dashboardDataFromJson(data.dump()).visitGraph();
    }
};

// The counts sent, and the bar heights and labels the chart must end up with.
struct ChartCase {
    const char *name;
    std::vector<int> counts;
    QList<qreal> bars;
    QStringList labels;
};

// Lets googletest print a chart case by its name.
void PrintTo(const ChartCase &c, std::ostream *out)
{
    *out << c.name;
}

class VisitChartCaseTest : public VisitChartTest, public ::testing::WithParamInterface<ChartCase> {};

// Position 0 is never drawn, at most positions 1 to 7 are, and a graph with no visits at all draws
// no bars.
const ChartCase kChartCases[] = {
    {"eightDaysDrawTheLastSeven",
     {9, 1, 2, 3, 4, 5, 6, 7},
     {1, 2, 3, 4, 5, 6, 7},
     {"02", "03", "04", "05", "06", "07", "08"}},
    {"moreThanEightDrawPositionsOneToSeven",
     {9, 1, 2, 3, 4, 5, 6, 7, 8},
     {1, 2, 3, 4, 5, 6, 7},
     {"02", "03", "04", "05", "06", "07", "08"}},
    {"shortListDrawsOnlyWhatExists", {9, 4, 2}, {4, 2}, {"02", "03"}},
    {"onePointDrawsNothing", {9}, {}, {}},
    {"noPointsDrawNothing", {}, {}, {}},
    {"zeroVisitsDrawNothing", {9, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
};

TEST_P(VisitChartCaseTest, DrawsOnlyTheExistingPointsTwentyWideWithTheirCountsOrAnEmptyBox)
{
    const ChartCase &c = GetParam();
    QWidget window;
    window.resize(700, 500);  // narrow: day numbers only
    auto *chart = new BarChartUsers(visits(c.counts), &window);
    window.show();
    chart->resize(600, 300);
    EXPECT_EQ(chart->barHeights(), c.bars);
    EXPECT_EQ(chart->labels(), c.labels);
    // Bars stand on a scale; a chart without bars is an empty box, with no axes.
    const int axes = c.bars.isEmpty() ? 0 : 1;
    EXPECT_EQ(chart->chart()->axisCount(Qt::Horizontal), axes);
    EXPECT_EQ(chart->chart()->axisCount(Qt::Vertical), axes);
    // Each bar's hover text is its count as an integer.
    for (qsizetype index = 0; index < c.bars.size(); ++index)
        EXPECT_EQ(chart->chart()->hoverText(int(index)), QString::number(qint64(c.bars[index]))) << index;
    if (c.bars.isEmpty())
        return;
    // The bar width settles to 20 px within half a pixel.
    EXPECT_EVENTUALLY(std::abs(chart->chart()->barPixelWidth() - 20) < 0.5);
    // Drawn rounded by hand, each bar stands where the series grew it to: 20 wide, as
    // tall as its count on the scale.
    const auto grown = [&] {
        const QRectF tallest =
            chart->chart()->barRect(int(std::max_element(c.bars.begin(), c.bars.end()) - c.bars.begin()));
        if (tallest.isEmpty())
            return false;
        const qreal perVisit = tallest.height() / *std::max_element(c.bars.begin(), c.bars.end());
        for (qsizetype index = 0; index < c.bars.size(); ++index) {
            const QRectF bar = chart->chart()->barRect(int(index));
            if (std::abs(bar.width() - 20) > 1 || std::abs(bar.height() - c.bars[index] * perVisit) > 1.5)
                return false;
        }
        return true;
    };
    EXPECT_EVENTUALLY(grown());
    // The drawn pixels are grabbed from the widget that renders the chart.
    const QImage drawn = chart->chart()->drawingWidget()->grab().toImage();
    const qreal radius = ui::BarChart::kBarCornerRadius;
    for (qsizetype index = 0; index < c.bars.size(); ++index) {
        const QRectF bar = chart->chart()->barRect(int(index));
        // The colour at the bar's centre is taken as its fill.
        const QColor fill = drawn.pixelColor(bar.center().toPoint());
        const auto at = [&](qreal x, qreal y) { return drawn.pixelColor(QPointF(x, y).toPoint()); };
        // Inside the rounding the bar's colour; at each corner what is behind it.
        EXPECT_EQ(at(bar.left() + radius, bar.top() + radius), fill) << index;
        EXPECT_EQ(at(bar.center().x(), bar.top() + 1), fill) << index;
        // The corner pixels that lie wholly inside the bar's rectangle.
        const int left = int(std::ceil(bar.left())), right = int(std::floor(bar.right())) - 1;
        const int top = int(std::ceil(bar.top())), bottom = int(std::floor(bar.bottom())) - 1;
        for (const QPoint &corner :
             {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)})
            EXPECT_NE(drawn.pixelColor(corner), fill) << index << " at " << corner.x() << "," << corner.y();
    }
}

// Names each chart instance after its case.
INSTANTIATE_TEST_SUITE_P(VisitChart, VisitChartCaseTest, ::testing::ValuesIn(kChartCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
