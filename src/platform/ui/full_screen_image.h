#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

class QToolButton;

namespace ferrowin::ui {

class ZoomableImageView;

// A picture over the whole window: it fits the window at first, and a double click
// zooms it between fitting and covering the window. Esc or the close button ends it.
class FullScreenImage : public QWidget {
    Q_OBJECT
public:
    static FullScreenImage *open(QWidget *host, const QImage &image);

    ZoomableImageView *view() const { return m_view; }
    // The zoom at which the picture covers the window.
    double coveringScale() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    FullScreenImage(QWidget *window, const QImage &image);
    void toggleZoom(const QPointF &position);

    ZoomableImageView *m_view;
    QToolButton *m_close;
};

}  // namespace ferrowin::ui
