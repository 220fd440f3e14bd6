/*
 * Places grid cells in rows of twelve columns, each cell spanning a number of columns chosen by
 * the window's width, and moves a cell to a new row when its span would pass the twelfth column.
 * One routine, arrange, does all the work. It measures the height needed for a width, which
 * heightForWidth and sizeHint use, and when told to apply, it also sets each visible cell's
 * geometry. It runs again on the grid's own resize, on a layout request, on show and on a change
 * of parent. Because spans follow the window, the grid also filters its top-level window's resize
 * events.
 */
#include "platform/ui/responsive_grid.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ferrowin::ui {
namespace {

constexpr int kCellSpace = 5;

// Edges are rounded from the exact fraction, so neighbouring cells share an edge and the widths
// add up to the grid's width. For example, width 1000 at column 5 gives 5 * 1000 / 12 = 416.67,
// rounded to 417.
int columnEdge(int column, int width)
{
    return int(std::lround(double(column) * width / kGridColumns));
}

int childHeight(const QWidget *cell, int width)
{
    return cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
}

}  // namespace

GridCell::GridCell(Spans spans, QWidget *child, QWidget *parent) : QWidget(parent), m_spans(spans), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    // With 5 pixels on every side, the contents of two neighbouring cells stand 10 pixels apart.
    layout->setContentsMargins(kCellSpace, kCellSpace, kCellSpace, kCellSpace);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

// Thresholds are tested widest first. A window exactly 897 wide takes the wide span, and one
// exactly 596 wide takes the medium span.
int GridCell::span(int windowWidth) const
{
    if (windowWidth >= kGridWideWidth)
        return m_spans.wide;
    if (windowWidth >= kGridMediumWidth)
        return m_spans.medium;
    return m_spans.narrow;
}

OnePart::OnePart(QWidget *child, QWidget *parent) : GridCell({12, 12, 12}, child, parent) {}
TwoPart::TwoPart(QWidget *child, QWidget *parent) : GridCell({12, 6, 6}, child, parent) {}
ThreePart::ThreePart(QWidget *child, QWidget *parent) : GridCell({12, 6, 4}, child, parent) {}
FourPart::FourPart(QWidget *child, QWidget *parent) : GridCell({12, 6, 3}, child, parent) {}

ResponsiveGrid::ResponsiveGrid(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ResponsiveGrid::addCell(GridCell *cell)
{
    // A cell its owner hid before handing it over (a field shown only in some states)
    // stays hidden until the owner shows it.
    const bool keptHidden = cell->isHidden() && cell->testAttribute(Qt::WA_WState_ExplicitShowHide);
    cell->setParent(this);
    m_cells.push_back(cell);
    if (!keptHidden)
        cell->show();
    updateGeometry();
    // Applied at once, so the new cell has its place before any later resize.
    arrange(width(), true);
}

int ResponsiveGrid::arrange(int width, bool apply) const
{
    const int windowWidth = window()->width();
    int column = 0, top = 0, rowHeight = 0;
    for (GridCell *cell : m_cells) {
        // A hidden cell takes no columns and no height.
        if (cell->isHidden())
            continue;
        // A span of 0 still takes one column, and a span of 20 fills a single row.
        const int span = std::clamp(cell->span(windowWidth), 1, kGridColumns);
        // With spans 6, 4 and 4, the first two cells fill columns 0 to 9. The third cell's 10 + 4
        // passes 12, so it starts a new row at the first row's tallest height.
        if (column + span > kGridColumns) {
            top += rowHeight;
            column = 0;
            rowHeight = 0;
        }
        const int left = columnEdge(column, width);
        const int cellWidth = columnEdge(column + span, width) - left;
        const int height = childHeight(cell, cellWidth);
        if (apply)
            cell->setGeometry(left, top, cellWidth, height);
        rowHeight = std::max(rowHeight, height);
        column += span;
    }
    // The height is 0 when no cell is visible.
    return top + rowHeight;
}

int ResponsiveGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize ResponsiveGrid::sizeHint() const
{
    // A grid not yet sized, or narrower than 100, is measured at 100 pixels wide.
    const int width = std::max(this->width(), 100);
    return {width, heightForWidth(width)};
}

QSize ResponsiveGrid::minimumSizeHint() const
{
    return {0, 0};
}

bool ResponsiveGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        arrange(width(), true);
        break;
    case QEvent::LayoutRequest:  // a cell's content changed its size
        // This makes the parent's layout ask heightForWidth again, since the cell's new size can
        // change the grid's height.
        updateGeometry();
        arrange(width(), true);
        break;
    case QEvent::Show:
    case QEvent::ParentChange:
        watchWindow();
        arrange(width(), true);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The spans follow the window: a resize of the window that leaves this grid's own
// width alone must still re-flow the cells.
void ResponsiveGrid::watchWindow()
{
    QWidget *current = window();
    if (current == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = current;
    // A grid that is itself the window already gets its own Resize events, so it takes no filter.
    if (current != this)
        current->installEventFilter(this);
}

bool ResponsiveGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        // The window's width can change the spans, and so the grid's height, while the grid's own
        // width stays the same.
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin::ui
