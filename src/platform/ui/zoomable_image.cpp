/*
 * Draws the image fitted to the widget and centred, then enlarged by m_scale and shifted by
 * m_offset. Ctrl and the wheel, and the native pinch, go through setScale, and dragging moves
 * m_offset directly. ZoomAnimator calls setScale step by step with wider bounds. setScale is where
 * the scale is clamped and where the offset is cleared once the scale is at or below 1, so panning
 * works only while zoomed in.
 */
#include "platform/ui/zoomable_image.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ferrowin::ui {

ZoomableImageView::ZoomableImageView(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ZoomableImageView::setImage(const QImage &image)
{
    m_image = image;
    updateGeometry();
    update();
}

int ZoomableImageView::heightForWidth(int width) const
{
    // With no image or a zero width the view asks for a square. A 400x300 image at width 200 asks
    // for 150, with integer division truncating.
    if (m_image.isNull() || m_image.width() == 0)
        return width;
    return width * m_image.height() / m_image.width();
}

QRectF ZoomableImageView::fittedRect() const
{
    if (m_image.isNull())
        return rect();
    // Only the size of this rect is used when painting. For a 400x400 widget and an 800x400 image
    // it is 400x200 at y 100.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    return {(width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0, fitted.width(), fitted.height()};
}

QPointF ZoomableImageView::imageCentre() const
{
    return QRectF(rect()).center() + m_offset;
}

void ZoomableImageView::setScale(double scale, const QPointF &focus, ScaleBounds bounds)
{
    const double clamped = std::clamp(scale, bounds.minimum, bounds.maximum);
    // An unchanged scale skips the repaint and the signal, so scaleChanged fires only on a real
    // change.
    if (clamped == m_scale)
        return;
    // Keep the image point under the focus in place: the centre moves away from (or
    // towards) the focus by the ratio of the two scales.
    const QPointF centre = QRectF(rect()).center();
    const QPointF imageCentreNow = centre + m_offset;
    // With focus (100,100), the centre at (200,200) and the scale going from 1 to 2, the centre
    // moves to (300,300).
    const QPointF imageCentreThen = focus + (imageCentreNow - focus) * (clamped / m_scale);
    // At or below 1 the image goes back to the centre and the kept focus point is given up.
    m_offset = clamped <= 1.0 ? QPointF() : imageCentreThen - centre;
    m_scale = clamped;
    update();
    emit scaleChanged(m_scale);
}

void ZoomableImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF fitted = fittedRect();
    const QSizeF scaled = fitted.size() * m_scale;
    const QPointF centre = imageCentre();
    painter.drawImage(
        QRectF(centre.x() - scaled.width() / 2, centre.y() - scaled.height() / 2, scaled.width(), scaled.height()),
        m_image);
}

void ZoomableImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleTapped(event->position());
}

void ZoomableImageView::mousePressEvent(QMouseEvent *event)
{
    m_dragStart = event->position();
}

void ZoomableImageView::mouseMoveEvent(QMouseEvent *event)
{
    // Only the last press position is tracked, so each move adds just the step since the previous
    // event.
    if (!(event->buttons() & Qt::LeftButton) || m_scale <= 1.0)
        return;
    m_offset += event->position() - m_dragStart;
    m_dragStart = event->position();
    update();
}

void ZoomableImageView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Plain wheel events are ignored so the parent can scroll.
        event->ignore();
        return;
    }
    // One notch is 120 units, so a notch up multiplies by 1.1 and a notch down divides by 1.1,
    // within kGestureBounds.
    const double notches = event->angleDelta().y() / 120.0;
    setScale(m_scale * std::pow(1.1, notches), event->position());
}

bool ZoomableImageView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture value is a relative change: 0.1 makes the image 10% larger around the
            // pinch point.
            setScale(m_scale * (1.0 + gesture->value()), mapFromGlobal(gesture->globalPosition()));
            return true;
        }
    }
    return QWidget::event(event);
}

ZoomAnimator::ZoomAnimator(QObject *parent) : QObject(parent), m_tween(kDuration) {}

void ZoomAnimator::animate(ZoomableImageView *view, double target, const QPointF &focus)
{
    // The callback checks the guard, so a view destroyed while the tween runs is left alone.
    QPointer<ZoomableImageView> guarded(view);
    m_tween.run(view->scale(), target, [guarded, focus](double scale) {
        if (guarded)
            guarded->setScale(scale, focus, ZoomableImageView::kAnimationBounds);
    });
}

}  // namespace ferrowin::ui
