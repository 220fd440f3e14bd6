#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin::services {

// An image the user picked, ready to be sent: its file name and its bytes.
struct PickedImage {
    QString fileName;
    QByteArray bytes;
};

// Asks the file picker for one image. An image wider than maxWidth comes back scaled
// down to that width, its proportions kept, in its own format; any other file comes
// back as it was picked (also one that cannot be decoded or written again). Nothing
// when the user picked nothing or the file cannot be read.
QCoro::Task<std::optional<PickedImage>> pickImage(int maxWidth);

// The scaling step alone: the bytes as given when they hold no image, or one that
// already fits.
QByteArray fitImageToWidth(const QByteArray &bytes, int maxWidth);

}  // namespace ferrowin::services
