/*
 * Tests ResponsiveGrid, which lays GridCell wrappers (OnePart to FourPart) in rows whose spans
 * follow the window's width, not the grid's. Window builds a grid of labelled cells in a column
 * layout, shows it and processes events so the geometry is settled. cellsInFirstRow counts the
 * cells that share the first cell's y. A parameterised suite checks cells per row on either side
 * of 596 and 897 window pixels, and two tests check that the window width decides, that rows wrap
 * and grow, and the padding around each child.
 */
#include "platform/ui/responsive_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <memory>
#include <ostream>

using namespace ferrowin::ui;

namespace {

using CellMaker = std::function<GridCell *(QWidget *child)>;

// Returns a factory that wraps a child in a new Cell, so each case can carry its cell type as a
// value.
template <typename Cell>
CellMaker maker()
{
    return [](QWidget *child) { return new Cell(child); };
}

struct Window {
    // Held by unique_ptr so the window, and everything parented to it, is deleted with the struct.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ResponsiveGrid *grid = nullptr;

    // A grid of `count` cells, `gridWidth` wide (the whole window when 0).
    Window(const CellMaker &make, int count, int windowWidth, int gridWidth = 0)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        grid = new ResponsiveGrid;
        if (gridWidth > 0)
            grid->setFixedWidth(gridWidth);
        layout->addWidget(grid);
        // The stretch below keeps the grid at its own height at the top instead of spreading over
        // the 600 pixels.
        layout->addStretch();
        for (int i = 0; i < count; ++i)
            grid->addCell(make(new QLabel(QStringLiteral("cell %1").arg(i))));
        window->resize(windowWidth, 600);
        window->show();
        // Lets the show and layout events run, so cell positions are final before they are read.
        QApplication::processEvents();
    }

    int cellsInFirstRow() const
    {
        // Requires at least one cell, since front() on an empty list is undefined.
        const int top = grid->cells().front()->y();
        int count = 0;
        for (const GridCell *cell : grid->cells())
            count += cell->y() == top ? 1 : 0;
        return count;
    }
};

struct GridCase {
    const char *cell;
    CellMaker make;
    int windowWidth;
    int perRow;
};

// gtest calls this to print a case in failure messages instead of its raw bytes.
void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.cell << " at " << c.windowWidth;
}

class GridColumns : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridColumns, PlaceAsManyCellsSideBySideAsTheirSpanAllows)
{
    const GridCase &c = GetParam();
    Window window(c.make, 4, c.windowWidth);
    EXPECT_EQ(window.cellsInFirstRow(), c.perRow) << c.cell << " at " << c.windowWidth;
    // Each cell takes its share of the twelve columns and starts at the start edge.
    const GridCell *first = window.grid->cells().front();
    EXPECT_EQ(first->x(), 0);
    // With the grid as wide as the window, each of perRow cells gets about width/perRow within a
    // pixel of rounding; for example, about 298 for TwoPart at 596.
    EXPECT_NEAR(first->width(), window.grid->width() / c.perRow, 1);
}

// At 595 every kind takes a whole row. At 596 and 896, two-, three- and four-part cells sit two to
// a row. At 897, ThreePart puts three side by side and FourPart four, while TwoPart stays at two
// and OnePart stays at one even at 1200.
INSTANTIATE_TEST_SUITE_P(
    WidthClasses, GridColumns,
    ::testing::Values(GridCase{"OnePart", maker<OnePart>(), 595, 1}, GridCase{"OnePart", maker<OnePart>(), 1200, 1},
                      GridCase{"TwoPart", maker<TwoPart>(), 595, 1}, GridCase{"TwoPart", maker<TwoPart>(), 596, 2},
                      GridCase{"TwoPart", maker<TwoPart>(), 897, 2}, GridCase{"ThreePart", maker<ThreePart>(), 595, 1},
                      GridCase{"ThreePart", maker<ThreePart>(), 896, 2},
                      GridCase{"ThreePart", maker<ThreePart>(), 897, 3},
                      GridCase{"FourPart", maker<FourPart>(), 595, 1}, GridCase{"FourPart", maker<FourPart>(), 596, 2},
                      GridCase{"FourPart", maker<FourPart>(), 896, 2}, GridCase{"FourPart", maker<FourPart>(), 897, 4}),
    [](const ::testing::TestParamInfo<GridCase> &info) {
        // Builds case names such as ThreePart_at_897.
        return std::string(info.param.cell) + "_at_" + std::to_string(info.param.windowWidth);
    });

TEST(GridLayout, SpansFollowTheWindowNotTheGridsOwnWidth)
{
    // The grid is fixed at 400 pixels inside a 1000-pixel window, yet four FourPart cells share
    // one row, because the window's width is what counts.
    Window window(maker<FourPart>(), 4, 1000, 400);
    ASSERT_EQ(window.grid->width(), 400);
    EXPECT_EQ(window.cellsInFirstRow(), 4);

    // Narrowing the window alone, with the grid keeping its width, re-flows the cells.
    window.window->resize(590, 600);
    // Lets the resize reach the grid before the rows are counted.
    QApplication::processEvents();
    // 590 is below 596, so each cell takes a whole row.
    EXPECT_EQ(window.cellsInFirstRow(), 1);
}

TEST(GridLayout, WrapsCellsOntoRowsAndGrowsToHoldThem)
{
    // Five ThreePart cells at 1000 pixels: three on the first row, then the fourth and fifth on a
    // second row starting at x 0.
    Window window(maker<ThreePart>(), 5, 1000);
    const auto &cells = window.grid->cells();
    EXPECT_EQ(cells[3]->x(), 0);
    EXPECT_GT(cells[3]->y(), cells[0]->y());
    EXPECT_EQ(cells[4]->y(), cells[3]->y());
    // The grid grows tall enough to contain its last row.
    EXPECT_GE(window.grid->height(), cells[4]->geometry().bottom());
    // The element inside each cell keeps 5 pixels of space around it.
    EXPECT_EQ(cells[0]->child()->geometry().topLeft(), QPoint(5, 5));
}

}  // namespace
