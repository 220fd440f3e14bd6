/*
 * Lets the user pick one image file and prepares its bytes for upload. pickImage and pickJpegImage
 * differ only in the transform they hand to pickImageFile, which asks the file picker, reads the
 * whole file and passes its bytes through that transform. Each transform falls back to the bytes
 * as given whenever decoding or encoding fails.
 */
#include "platform/services/image_picker.h"

#include "platform/services/pickers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <functional>

namespace ferrowin::services {

// Decodes through QImageReader rather than QImage::fromData so the detected format is kept for
// writing back, e.g. a 3000-pixel-wide PNG with maxWidth 1200 returns as a 1200-pixel PNG.
QByteArray fitImageToWidth(const QByteArray &bytes, int maxWidth)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    // An image that cannot be decoded, or one no wider than maxWidth, returns untouched and is
    // never re-encoded.
    if (image.isNull() || image.width() <= maxWidth)
        return bytes;

    const QImage scaled = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, format);
    if (!writer.write(scaled))
        return bytes;
    return target.data();
}

QByteArray reencodeAsJpeg(const QByteArray &bytes, int maxWidth, int quality)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return bytes;
    if (image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    // JPEG has no alpha channel, so the image is painted onto an opaque white canvas of the same
    // size, turning transparent areas white.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = opaque;
    }
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, QByteArrayLiteral("jpeg"));
    writer.setQuality(quality);
    if (!writer.write(image))
        return bytes;
    return target.data();
}

namespace {

QCoro::Task<std::optional<PickedImage>> pickImageFile(std::function<QByteArray(const QByteArray &)> prepare)
{
    // Only the kinds the upload names by their own extension are offered.
    FileQuestion question;
    question.caption = QString::fromLatin1("Select Image");
    question.nameFilters = QStringList{QString::fromLatin1("Images (*.png *.jpg *.jpeg *.gif)")};
    const QString path = co_await filePickers().pickFile(std::move(question));
    if (path.isEmpty())
        co_return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    // The file name is the picked file's own, even when the bytes were re-encoded as JPEG.
    co_return PickedImage{QFileInfo(path).fileName(), prepare(file.readAll()), path};
}

}  // namespace

QCoro::Task<std::optional<PickedImage>> pickImage(int maxWidth)
{
    return pickImageFile([maxWidth](const QByteArray &bytes) { return fitImageToWidth(bytes, maxWidth); });
}

QCoro::Task<std::optional<PickedImage>> pickJpegImage(int maxWidth, int quality)
{
    return pickImageFile(
        [maxWidth, quality](const QByteArray &bytes) { return reencodeAsJpeg(bytes, maxWidth, quality); });
}

}  // namespace ferrowin::services
