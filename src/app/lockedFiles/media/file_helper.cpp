/*
 * Maps a few MIME types to file extensions and names new files after the current time.
 */
#include "app/lockedFiles/media/file_helper.h"

#include <QDateTime>

#include <array>
#include <utility>

namespace ferrowin {

QString FileHelper::getExtensionFromMimeType(const QString &mimeType)
{
    // Exact, case-sensitive matches only: "image/jpeg" gives "jpg", while "image/JPEG" or a type
    // with parameters gives "bin".
    static const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 7> extensions = {{
        {QLatin1StringView("image/jpeg"), QLatin1StringView("jpg")},
        {QLatin1StringView("image/png"), QLatin1StringView("png")},
        {QLatin1StringView("image/gif"), QLatin1StringView("gif")},
        {QLatin1StringView("application/pdf"), QLatin1StringView("pdf")},
        {QLatin1StringView("application/zip"), QLatin1StringView("zip")},
        {QLatin1StringView("text/plain"), QLatin1StringView("txt")},
        {QLatin1StringView("application/json"), QLatin1StringView("json")},
    }};
    for (const auto &[type, extension] : extensions) {
        if (mimeType == type)
            return extension;
    }
    return QStringLiteral("bin");
}

QString FileHelper::createFileName(const QString &mimeType)
{
    // Multiplying by 1000 and dividing again gives back milliseconds since the epoch, so 5000 ms
    // with "image/png" yields "5000.png".
    const qint64 micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    return QString::number(micros / 1000) + u'.' + getExtensionFromMimeType(mimeType);
}

}  // namespace ferrowin
