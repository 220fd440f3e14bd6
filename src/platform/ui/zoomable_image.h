#pragma once

#include "platform/ui/animation_clock.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace ferrowin::ui {

// An image shown whole and centred that the user can zoom and move: pinch or Ctrl and
// the wheel to zoom, drag to move. A double click is handed to whoever listens.
class ZoomableImageView : public QWidget {
    Q_OBJECT
public:
    struct ScaleBounds {
        double minimum, maximum;
    };
    // Zoom by gesture stays within these bounds; an animation may go further.
    static constexpr ScaleBounds kGestureBounds{0.9, 3.0};
    static constexpr ScaleBounds kAnimationBounds{0.7, 3.5};

    explicit ZoomableImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

    double scale() const { return m_scale; }
    // Scales around a point of the view, which stays where it is on screen.
    void setScale(double scale, const QPointF &focus, ScaleBounds bounds = kGestureBounds);
    // The view point that shows the image's centre.
    QPointF imageCentre() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void doubleTapped(const QPointF &position);
    void scaleChanged(double scale);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QRectF fittedRect() const;

    QImage m_image;
    double m_scale = 1.0;
    QPointF m_offset;  // how far the scaled image is moved from its centred place
    QPointF m_dragStart;
};

// The double-tap zoom: one animation at a time, from the view's scale to a target
// around the tapped point. Starting a new one stops the running one first.
class ZoomAnimator : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{200};

    explicit ZoomAnimator(QObject *parent = nullptr);

    void animate(ZoomableImageView *view, double target, const QPointF &focus);
    bool isRunning() const { return m_tween.isRunning(); }

private:
    Tween m_tween;
};

}  // namespace ferrowin::ui
