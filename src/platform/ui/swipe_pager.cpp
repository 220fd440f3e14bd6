/*
 * SwipePager lays its pages out from one fractional offset in pages: page i sits at x = (i −
 * offset) × width. slideTo sets the current index and tweens the offset to it, a drag moves the
 * offset directly, and a release picks the page to settle on from how far the drag went. Resizes
 * re-apply the same offset.
 */
#include "platform/ui/swipe_pager.h"

#include <QEasingCurve>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace ferrowin::ui {

// The slide tween is given kSlide as its length.
SwipePager::SwipePager(QWidget *parent) : QWidget(parent), m_slide(kSlide) {}

void SwipePager::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    // Gives the new page its geometry and visibility at the present offset.
    placePages(m_offset);
}

void SwipePager::animateToPage(int index)
{
    if (index < 0 || index >= count())
        return;
    slideTo(index);
}

void SwipePager::slideTo(int index)
{
    // Computed before m_current changes, so currentChanged fires only when the index really moves,
    // even if the offset was mid-drag.
    const bool changed = index != m_current;
    m_current = index;
    const double from = m_offset;
    const double to = index;
    // Already there: any running slide is stopped and the pages are placed once.
    if (from == to) {
        m_slide.stop();
        placePages(to);
    } else {
        // Progress runs 0 to 1 under InOutCubic; sliding from 0 to 2, progress 0.5 eases to 0.5
        // and places the pages at offset 1.0.
        m_slide.run(0, 1, [this, from, to](double progress) {
            static const QEasingCurve easing(QEasingCurve::InOutCubic);
            placePages(from + (to - from) * easing.valueForProgress(progress));
        });
    }
    if (changed)
        emit currentChanged(index);
}

void SwipePager::placePages(double offset)
{
    m_offset = offset;
    for (int i = 0; i < count(); ++i) {
        // Width 400 at offset 0.5: page 0 at x = −200 and page 1 at x = 200, both visible; page 2
        // at x = 600 lies 1.5 pages away and is hidden.
        m_pages[i]->setGeometry(int((i - offset) * width()), 0, width(), height());
        // A page wholly out of view is hidden, so that a screen reader does not read it.
        m_pages[i]->setVisible(std::abs(i - offset) < 1.0);
    }
}

void SwipePager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePages(m_offset);
}

void SwipePager::mousePressEvent(QMouseEvent *event)
{
    // Stopping the slide lets the drag start from wherever the animation stood.
    m_slide.stop();
    m_dragStartX = int(event->position().x());
    m_dragStartOffset = m_offset;
}

void SwipePager::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a recorded press are ignored, and a zero width would divide by zero.
    if (!m_dragStartX || width() == 0)
        return;
    const double dragged = (event->position().x() - *m_dragStartX) / width();
    // Dragging right lowers the offset; it is held between the first and last page, and stays 0
    // with no pages.
    placePages(std::clamp(m_dragStartOffset - dragged, 0.0, double(std::max(0, count() - 1))));
}

void SwipePager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragStartX)
        return;
    // On width 400, a drag of −100 is −0.25, past the fifth, so the next page is the target; −60
    // (−0.15) keeps the current page.
    const double dragged = width() == 0 ? 0 : (event->position().x() - *m_dragStartX) / width();
    m_dragStartX.reset();
    int target = m_current;
    if (dragged < -0.2)
        target = std::min(m_current + 1, count() - 1);
    else if (dragged > 0.2)
        target = std::max(m_current - 1, 0);
    // Called even when the target is the current page, so a short drag slides back from where it
    // was left.
    slideTo(target);
}

}  // namespace ferrowin::ui
