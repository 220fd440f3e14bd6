#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ferrowin::ui {

enum class ImageCaching {
    Cached,  // served from, and kept in, the process-wide cache
    Fresh,   // always fetched again, never kept
};

// The image at an address; a null image when it cannot be fetched or decoded.
QCoro::Task<QImage> fetchImage(QUrl address, ImageCaching caching);

// An image fetched from an address, drawn to fit its box. Fetched images are kept in
// a process-wide cache unless the view asks for a fresh copy; a failed fetch shows a
// placeholder in the image's place.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class Fit {
        Contain,  // the whole image, centred
        Cover,    // fills the box, cut at its edges
        Width,    // as wide as the box; the box's height follows the image
    };
    NetworkImage(const QUrl &address, Fit fit, ImageCaching caching = ImageCaching::Cached, QWidget *parent = nullptr);

    QUrl address() const { return m_address; }
    ImageCaching caching() const { return m_caching; }
    // Cuts the drawn image to the largest circle of the box.
    void setCircular(bool circular);
    const QImage &image() const { return m_image; }
    bool hasFailed() const { return m_failed; }

    bool hasHeightForWidth() const override { return m_fit == Fit::Width; }
    int heightForWidth(int width) const override;

signals:
    void loaded();
    void failed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> load();

    QUrl m_address;
    Fit m_fit;
    ImageCaching m_caching;
    bool m_circular = false;
    bool m_failed = false;
    QImage m_image;
};

}  // namespace ferrowin::ui
