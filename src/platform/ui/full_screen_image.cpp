/*
 * Covers the host's window with a black overlay holding a zoomable view of an image and a close
 * button near its top right corner. open builds the overlay on the window, then shows, raises and
 * focuses it so Escape reaches keyPressEvent; closing deletes it. A double tap on the view toggles
 * between scale 1 and the covering scale, and an event filter on the window keeps the overlay and
 * the close button in place through resizes.
 */
#include "platform/ui/full_screen_image.h"

#include "platform/ui/icon_button.h"
#include "platform/ui/zoomable_image.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ferrowin::ui {

FullScreenImage *FullScreenImage::open(QWidget *host, const QImage &image)
{
    // Built on the top-level window rather than the host, so it covers the whole window.
    auto *overlay = new FullScreenImage(host->window(), image);
    overlay->show();
    overlay->raise();
    overlay->setFocus();
    return overlay;
}

FullScreenImage::FullScreenImage(QWidget *window, const QImage &image) : QWidget(window)
{
    setObjectName(QStringLiteral("fullScreenImage"));
    setAccessibleName(QStringLiteral("Image"));
    // Escape and the close button both end in close, which deletes the overlay, so the pointer
    // open returned is not to be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new ZoomableImageView(this);
    m_view->setObjectName(QStringLiteral("fullScreenImageView"));
    m_view->setAccessibleName(QStringLiteral("Image"));
    m_view->setImage(image);
    layout->addWidget(m_view);
    connect(m_view, &ZoomableImageView::doubleTapped, this, &FullScreenImage::toggleZoom);
    m_close =
        iconButton(QStyle::SP_DialogCloseButton, QStringLiteral("Close"), QStringLiteral("fullScreenImageClose"), this);
    // 48 pixels in from the right edge and 12 down; eventFilter repeats this after each resize.
    m_close->move(width() - 48, 12);
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);
}

double FullScreenImage::coveringScale() const
{
    const QSizeF image = m_view->image().size();
    // An empty image or a view not yet laid out gives 1, no zoom.
    if (image.isEmpty() || m_view->width() <= 0 || m_view->height() <= 0)
        return 1.0;
    const double across = m_view->width() / image.width(), down = m_view->height() / image.height();
    // A 500 by 500 image in a 1000 by 500 view gives 2 across and 1 down, so the covering zoom is
    // 2 / 1 = 2.
    return std::max(across, down) / std::min(across, down);
}

void FullScreenImage::toggleZoom(const QPointF &position)
{
    const double cover = coveringScale();
    // Within 0.01 of 1 counts as the fitting zoom.
    const bool fitted = std::abs(m_view->scale() - 1.0) < 0.01;
    // From the fit it zooms to cover around the tapped point; from any other zoom it goes back to
    // 1 around the image's centre, with bounds from 1 up to the covering scale and never below 1.
    m_view->setScale(fitted ? cover : 1.0, fitted ? position : m_view->imageCentre(), {1.0, std::max(cover, 1.0)});
}

bool FullScreenImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        m_close->move(width() - 48, 12);
    }
    return QWidget::eventFilter(watched, event);
}

void FullScreenImage::keyPressEvent(QKeyEvent *event)
{
    // Other keys go on to the base class.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void FullScreenImage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

}  // namespace ferrowin::ui
