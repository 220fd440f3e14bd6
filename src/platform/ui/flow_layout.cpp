/*
 * Places its items left to right in lines, each at its size hint, starting a new line when the
 * next item would pass the right edge, with m_gap between items and between lines. arrange does
 * the walk: setGeometry calls it to place the items and heightForWidth calls it only to measure,
 * so the height a width asks for and the placement always agree. sizeHint wishes for everything on
 * one line, and minimumSize for the largest single item.
 */
#include "platform/ui/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace ferrowin::ui {

FlowLayout::FlowLayout(QWidget *parent, int spacing) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items; takeAt returns null once none is left, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    // The largest single minimum, as any item may stand on a line of its own.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One line of everything is the widest wish; the height then follows the width given.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        // Items that take no room get neither space nor a gap.
        if (item->isEmpty())
            continue;
        // The gap is added only between items, never before the first.
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // An item wider than the area is narrowed to it instead of overflowing: a 260-wide hint in
        // a 200-wide area is placed 200 wide.
        size.setWidth(std::min(size.width(), std::max(area.width(), 0)));
        // Wraps only when the line already holds an item, so a first item is never pushed onto a
        // new line.
        if (x > area.x() && x + size.width() > area.x() + area.width()) {
            x = area.x();
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_gap;
        lineHeight = std::max(lineHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    return y + lineHeight - rect.y() + margins.bottom();
}

}  // namespace ferrowin::ui
