/*
 * Fetches images through one process-wide network manager and keeps the decoded ones in a memory
 * cache keyed by address. fetchImage bounds each request by idle time, size and deadline, then
 * decodes the reply. A NetworkImage takes a cached image at once, or else runs load(), which
 * awaits fetchImage, records any failure, emits loaded or failed, and lets paintEvent draw a
 * placeholder or the scaled image.
 */
#include "platform/ui/network_image.h"

#include "platform/services/input_bounds.h"
#include "platform/services/process_network.h"
#include "platform/services/reply_limits.h"
#include "platform/state/async.h"

#include <QCache>
#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

#include <qcoro/qcoronetworkreply.h>

namespace ferrowin::ui {
namespace {

// QCache counts its capacity in cost units, and costOf charges kilobytes, so the cache holds about
// 64 MB of decoded pixels.
constexpr int kCacheKilobytes = 64 * 1024;

QCache<QUrl, QImage> &imageCache()
{
    static QCache<QUrl, QImage> cache(kCacheKilobytes);
    return cache;
}

int costOf(const QImage &image)
{
    // The size is rounded down to kilobytes, with 1 as the least, so a 500-byte image costs 1 and
    // a 300 KB image costs 300.
    return int(std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

QNetworkAccessManager &imageNetwork()
{
    static QNetworkAccessManager *manager = services::newProcessNetwork();
    return *manager;
}

}  // namespace

QCoro::Task<QImage> fetchImage(QUrl address, ImageCaching caching)
{
    if (caching == ImageCaching::Cached) {
        if (const QImage *cached = imageCache().object(address))
            co_return *cached;
    }
    QNetworkRequest request(address);
    if (caching == ImageCaching::Fresh)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // An image that goes quiet, takes too long in all or is larger than any picture is
    // given up: its place keeps what it shows without one.
    request.setTransferTimeout(int(bounds::kImageIdleTimeout.count()));
    QNetworkReply *reply = imageNetwork().get(request);
    services::limitReply(*reply, {bounds::kMaxImageBytes, services::requestDeadline(bounds::kImageDeadline)});
    co_await reply;
    // deleteLater is used rather than delete because the reply is still read below.
    reply->deleteLater();
    QImage image;
    // An overrun from limitReply is checked apart from Qt's error code. Either one gives a null
    // image, but only an overrun is logged.
    if (reply->error() == QNetworkReply::NoError && services::replyOverrun(*reply) == services::ReplyOverrun::None)
        image = QImage::fromData(reply->readAll());
    else if (services::replyOverrun(*reply) != services::ReplyOverrun::None)
        qWarning().noquote() << "image given up:"
                             << (services::replyOverrun(*reply) == services::ReplyOverrun::TooLarge
                                     ? "larger than any picture may be"
                                     : "it did not arrive in time");
    // Only a decoded image is cached, so a failed address is fetched again next time; the cache
    // owns the heap copy.
    if (!image.isNull() && caching == ImageCaching::Cached)
        imageCache().insert(address, new QImage(image), costOf(image));
    co_return image;
}

NetworkImage::NetworkImage(const QUrl &address, Fit fit, ImageCaching caching, QWidget *parent)
    : QWidget(parent), m_address(address), m_fit(fit), m_caching(caching)
{
    if (fit == Fit::Width) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    if (caching == ImageCaching::Cached) {
        if (const QImage *cached = imageCache().object(address)) {
            m_image = *cached;
            return;
        }
    }
    async::spawn(load());
}

void NetworkImage::setCircular(bool circular)
{
    m_circular = circular;
    update();
}

QCoro::Task<> NetworkImage::load()
{
    const async::Lifeline lifeline(this);
    QImage image = co_await fetchImage(m_address, m_caching);
    // If the widget went away during the await, none of its members are touched.
    if (lifeline.gone())
        co_return;
    m_failed = image.isNull();
    m_image = std::move(image);
    // Now that the image's size is known, a Width-fit layout has to ask heightForWidth again.
    updateGeometry();
    update();
    if (m_failed)
        emit failed();
    else
        emit loaded();
}

int NetworkImage::heightForWidth(int width) const
{
    if (m_image.isNull() || m_image.width() == 0)
        return width;
    // The height keeps the image's proportion in integer arithmetic: a 300-wide box for an 800×600
    // image gives 300*600/800 = 225. Until an image arrives, the box is square.
    return width * m_image.height() / m_image.width();
}

void NetworkImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_circular) {
        const double side = std::min(box.width(), box.height());
        QPainterPath circle;
        circle.addEllipse(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
        painter.setClipPath(circle);
    }
    if (m_image.isNull()) {
        painter.fillRect(box, palette().color(QPalette::Mid));
        if (m_failed) {
            painter.setPen(QPen(palette().color(QPalette::Dark), 2));
            const QRectF mark = box.adjusted(box.width() / 3, box.height() / 3, -box.width() / 3, -box.height() / 3);
            painter.drawLine(mark.topLeft(), mark.bottomRight());
            painter.drawLine(mark.topRight(), mark.bottomLeft());
        }
        return;
    }
    const QSizeF imageSize = m_image.size();
    QSizeF drawn =
        imageSize.scaled(box.size(), m_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    // Width ignores the scaled size: a 200-wide box with an 800×600 image draws 200×150, centred
    // vertically, so it may spill above and below.
    if (m_fit == Fit::Width)
        drawn = QSizeF(box.width(), box.width() * imageSize.height() / imageSize.width());
    const QRectF target(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    painter.drawImage(target, m_image);
}

}  // namespace ferrowin::ui
