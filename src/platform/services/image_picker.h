#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin::services {

// An image the user picked, ready to be sent: its file name and its bytes, and where
// the picked file lies.
struct PickedImage {
    QString fileName;
    QByteArray bytes;
    QString path;
};

// Asks the file picker for one image. An image wider than maxWidth comes back scaled
// down to that width, its proportions kept, in its own format; any other file comes
// back as it was picked (also one that cannot be decoded or written again). Nothing
// when the user picked nothing or the file cannot be read.
QCoro::Task<std::optional<PickedImage>> pickImage(int maxWidth);
// The same, but every image comes back as a JPEG of that quality (0 to 100), so that
// its bytes are what the "image/jpeg" type says; a file that holds no image still
// comes back as it was picked.
QCoro::Task<std::optional<PickedImage>> pickJpegImage(int maxWidth, int quality);

// The scaling step alone: the bytes as given when they hold no image, or one that
// already fits.
QByteArray fitImageToWidth(const QByteArray &bytes, int maxWidth);
// The bytes as a JPEG of the quality, no wider than maxWidth; transparent parts turn
// white. The bytes as given when they hold no image.
QByteArray reencodeAsJpeg(const QByteArray &bytes, int maxWidth, int quality);

}  // namespace ferrowin::services
