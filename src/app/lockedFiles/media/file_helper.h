#pragma once

#include <QString>

namespace ferrowin {

// The names of uploaded files.
class FileHelper {
public:
    // A new file's name: the time now in milliseconds, with the type's extension.
    static QString createFileName(const QString &mimeType);
    // The extension of a type the server stores ("image/png": "png"); "bin" for any other.
    static QString getExtensionFromMimeType(const QString &mimeType);
};

}  // namespace ferrowin
