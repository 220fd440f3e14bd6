/*
 * Tests VirtualList, a scroll view that builds row widgets only near the viewport and releases
 * rows that fall far out of view. The fixture's row builder counts builds, names each row by its
 * index and gives it a height from heightOf. The tests check the scroll range for huge and
 * mixed-height lists, where rows sit and whether they touch, how growing rows push others down or
 * keep the top row still, which built rows setRows keeps, and when the end counts as in view and
 * signals.
 */
#include "platform/ui/virtual_list.h"

#include "support/case_name.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ferrowin::ui::VirtualList;

namespace {

// The viewport size; expected ranges below are computed from the 300-pixel height.
constexpr int kViewWidth = 400;
constexpr int kViewHeight = 300;

// A shown list whose rows are plain widgets of a height chosen per index; it counts
// the rows it was asked to build.
class VirtualListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = std::make_unique<VirtualList>();
        list->resize(kViewWidth, kViewHeight);
        // heightOf is read at each build, so a test can replace it before calling setRows.
        list->setRowBuilder([this](QWidget *context, int index) {
            ++builds;
            auto *row = new QWidget(context);
            row->setObjectName(QStringLiteral("row%1").arg(index));
            row->setFixedHeight(heightOf(index));
            return row;
        });
        list->show();
    }

    void scrollTo(int value) { list->verticalScrollBar()->setValue(value); }
    // Released rows are deleted later; delivering DeferredDelete makes a QPointer to them turn
    // null.
    static void releaseDropped() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The scroll bar's maximum, which is the content height minus the 300-pixel view.
    int maximum() const { return list->verticalScrollBar()->maximum(); }

    // Every built row sits right below the one before it.
    void expectRowsTouch() const
    {
        for (int index = list->firstBuiltRow() + 1; index < list->firstBuiltRow() + list->builtRowCount(); ++index)
            ASSERT_EQ(list->rowWidget(index)->geometry().top(), list->rowWidget(index - 1)->geometry().bottom() + 1)
                << "row " << index;
    }

    // The default row height is 30 pixels.
    std::function<int(int)> heightOf = [](int) { return 30; };
    std::unique_ptr<VirtualList> list;
    int builds = 0;
};

}  // namespace

TEST_F(VirtualListTest, FiftyThousandRowsBuildOnlyThoseNearTheViewportAndTheRangeCoversThemAll)
{
    list->setRows(50'000, 0);
    // The viewport and half a viewport on each side: (300 + 150) / 30 rows at the top.
    EXPECT_LE(list->builtRowCount(), 16);
    // 50,000 rows of 30 pixels give 1,500,000 pixels of content, so the maximum is 1,499,700.
    EXPECT_EQ(maximum(), 50'000 * 30 - kViewHeight);
    QPointer<QWidget> firstRow = list->rowWidget(0);
    ASSERT_TRUE(firstRow);

    // 25,000 × 30 puts row 25,000 at the top of the view. Ten visible rows plus five rows of
    // overscan on each side, with one partial row, give at most 21 built rows.
    scrollTo(25'000 * 30);
    releaseDropped();
    EXPECT_FALSE(firstRow) << "rows far out of view are released";
    EXPECT_LE(list->builtRowCount(), 21);
    EXPECT_LE(list->firstBuiltRow(), 25'000);
    EXPECT_GE(list->firstBuiltRow() + list->builtRowCount(), 25'010);
    EXPECT_EQ(list->rowWidget(25'000)->geometry().top(), 0);
    expectRowsTouch();

    const int buildsBefore = builds;
    // 60 pixels is two rows, so only the few rows entering at the bottom need building, and row
    // 25,002 is now at the top.
    scrollTo(25'000 * 30 + 60);
    EXPECT_LE(builds - buildsBefore, 3) << "a small step builds only the rows it brings in";
    EXPECT_EQ(list->rowWidget(25'002)->geometry().top(), 0);
}

TEST_F(VirtualListTest, RowsOfDifferentHeightsAreMeasuredAndTheRangeBecomesExact)
{
    // Heights cycle 20, 30, 40, 50, 60. The loop keeps paging until the view is at the bottom and
    // the maximum has stopped changing, because rows only get measured as they are built.
    heightOf = [](int index) { return 20 + (index % 5) * 10; };  // 20..60, mean 40
    list->setRows(1'000, 0);
    expectRowsTouch();
    int previousMaximum = -1;
    // Paging down to the end measures every row on the way.
    while (list->verticalScrollBar()->value() < maximum() || maximum() != previousMaximum) {
        previousMaximum = maximum();
        scrollTo(list->verticalScrollBar()->value() + kViewHeight);
        expectRowsTouch();
    }
    // 1,000 rows averaging 40 pixels make 40,000 pixels, giving a maximum of 39,700 once every row
    // is measured.
    EXPECT_EQ(maximum(), 1'000 * 40 - kViewHeight);
    EXPECT_EQ(list->rowRect(999).bottom(), 1'000 * 40 - 1);
    // At the end, the last row's bottom lines up with the last pixel of the view, 299.
    EXPECT_EQ(list->rowWidget(999)->geometry().bottom(), kViewHeight - 1);
}

TEST_F(VirtualListTest, ARowTheListDoesNotHaveHasNoPlace)
{
    // Asked before its rows arrive, as a caller waiting for a row does.
    EXPECT_TRUE(list->rowRect(0).isNull());
    list->setRows(3, 0);
    EXPECT_TRUE(list->rowRect(3).isNull());
    EXPECT_TRUE(list->rowRect(-1).isNull());
    EXPECT_FALSE(list->rowRect(2).isNull());
}

TEST_F(VirtualListTest, RowWhoseContentGrowsPushesTheRowsBelowItDown)
{
    QPointer<QLabel> text;
    // This builder gives rows heights from their layouts, and it keeps row 1's label so the test
    // can grow it.
    list->setRowBuilder([&text](QWidget *context, int index) {
        auto *row = new QWidget(context);
        auto *column = new QVBoxLayout(row);
        auto *label = new QLabel(QStringLiteral("Row %1").arg(index), row);
        column->addWidget(label);
        if (index == 1)
            text = label;
        return row;
    });
    list->setRows(20, 0);
    ASSERT_TRUE(text);
    const int rowTwoTop = list->rowWidget(2)->geometry().top();
    text->setMinimumHeight(200);
    // The growth reaches the list through layout events, so the check waits. Raising the label's
    // minimum height to 200 moves row 2 down by at least 150.
    ASSERT_EVENTUALLY(list->rowWidget(2)->geometry().top() >= rowTwoTop + 150);
    expectRowsTouch();
}

TEST_F(VirtualListTest, RowsAboveTheTopRowChangingHeightDoNotMoveIt)
{
    // Row 100 sits at the top, with row 99 above it in the overscan. Row 99 grows from 30 to 90,
    // so the scroll value moves to row 100's new top, row 100 stays at 0, and row 99 sits at -90.
    list->setRows(1'000, 0);
    scrollTo(100 * 30);
    ASSERT_EQ(list->rowWidget(100)->geometry().top(), 0);
    ASSERT_TRUE(list->rowWidget(99)) << "the row above is built (overscan)";
    list->rowWidget(99)->setFixedHeight(90);
    ASSERT_EVENTUALLY(list->rowRect(99).height() == 90);
    EXPECT_EQ(list->rowWidget(100)->geometry().top(), 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), list->rowRect(100).top());
    EXPECT_EQ(list->rowWidget(99)->geometry().top(), -90);
}

TEST_F(VirtualListTest, AddedRowsKeepTheBuiltOnesAndStaleRowsAreBuiltAnew)
{
    list->setRows(5, 0);
    QPointer<QWidget> kept = list->rowWidget(3);
    QPointer<QWidget> stale = list->rowWidget(4);
    // With 4 as the second argument, row 3 keeps its widget while row 4 is released and built
    // again.
    list->setRows(8, 4);
    releaseDropped();
    EXPECT_EQ(list->rowWidget(3), kept.data());
    EXPECT_FALSE(stale);
    ASSERT_NE(list->rowWidget(4), nullptr);

    list->setRows(1'000, 1'000);
    scrollTo(500 * 30);
    // A second argument of 0 starts over: the scroll value returns to 0 and building begins at row
    // 0.
    list->setRows(1'000, 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "starting over shows the top";
    EXPECT_EQ(list->firstBuiltRow(), 0);
}

// One case for the end-of-list test: the row count, where to scroll, and the expected endInView
// and endReached results.
struct EndCase {
    const char *name;
    int rows;
    int remaining;  // scroll distance left after the step; -1: no scroll
    bool endInView;
    bool signalled;
};

// Gives each case its name in test output.
void PrintTo(const EndCase &c, std::ostream *out)
{
    *out << c.name;
}

class VirtualListEndTest : public VirtualListTest, public ::testing::WithParamInterface<EndCase> {};

// The end counts as in view when 100 pixels or fewer remain: 100 and 0 remaining are in view and
// signal, while 101 is not. Three 30-pixel rows fit in the 300-pixel view without scrolling, so
// the end is in view but no signal is expected.
const EndCase kEndCases[] = {
    {"farFromTheEnd", 1'000, 400, false, false},    {"justOutsideTheEndDistance", 1'000, 101, false, false},
    {"atTheEndDistance", 1'000, 100, true, true},   {"atTheVeryEnd", 1'000, 0, true, true},
    {"rowsShorterThanTheView", 3, -1, true, false},
};

TEST_P(VirtualListEndTest, EndIsInViewWithinOneHundredPixels)
{
    const EndCase &c = GetParam();
    list->setRows(c.rows, 0);
    int reached = 0;
    // Connected after setRows, so an emission during setRows itself is not counted.
    QObject::connect(list.get(), &VirtualList::endReached, [&reached] { ++reached; });
    if (c.remaining >= 0)
        scrollTo(maximum() - c.remaining);
    EXPECT_EQ(list->endInView(), c.endInView);
    EXPECT_EQ(reached, c.signalled ? 1 : 0);
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(VirtualList, VirtualListEndTest, ::testing::ValuesIn(kEndCases), ::test::caseName);

TEST_F(VirtualListTest, HiddenListHasNoEndInView)
{
    // Three rows would fit in the view, but once the list is hidden nothing counts as in view.
    list->setRows(3, 0);
    list->hide();
    EXPECT_FALSE(list->endInView());
}
