#include "platform/services/image_picker.h"

#include "platform/services/pickers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace ferrowin::services {

QByteArray fitImageToWidth(const QByteArray &bytes, int maxWidth)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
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

QCoro::Task<std::optional<PickedImage>> pickImage(int maxWidth)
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
    co_return PickedImage{QFileInfo(path).fileName(), fitImageToWidth(file.readAll(), maxWidth)};
}

}  // namespace ferrowin::services
