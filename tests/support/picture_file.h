#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace test {

// A plain picture written into folder as name, for a file picker to answer with: its
// path, or "" when it could not be written. The format follows the name's extension
// unless one is given.
inline QString writePicture(const QTemporaryDir &folder, const QString &name, QColor colour = Qt::darkCyan,
                            QSize size = {80, 60}, const char *format = nullptr)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(name);
    return picture.save(path, format) ? path : QString();
}

}  // namespace test
