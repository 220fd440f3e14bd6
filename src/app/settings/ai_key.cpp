/*
 * Finds the AI service key. A secret variable is tried first; otherwise a key file in the
 * configuration folder is read, but only when it is owned by this user and closed to group and
 * others. Every failure yields an empty key.
 */
#include "app/settings/ai_key.h"

#include "app/settings/secrets.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <unistd.h>

namespace ferrowin::settings {
namespace {

constexpr QFileDevice::Permissions kReadableByOthers =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

bool isOwnerOnly(const QFileInfo &file)
{
    // Refused if any group or other read or write bit is set, or if the owner is not the process's
    // real user.
    return file.ownerId() == ::getuid() && !(file.permissions() & kReadableByOthers);
}

}  // namespace

QString aiKeyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/ai-key");
}

QString aiKey()
{
    // A variable that is set but empty still wins, giving an empty key without reading the file.
    if (const std::optional<QByteArray> fromEnvironment = secretVariable("FERROWIN_AI_KEY"))
        return QString::fromUtf8(*fromEnvironment).trimmed();

    const QFileInfo info(aiKeyFilePath());
    if (!info.isFile())
        return {};
    if (!isOwnerOnly(info)) {
        qWarning("The AI key file \"ai-key\" of the configuration folder can be read by other users; "
                 "it is ignored until only its owner can read it (chmod 600).");
        return {};
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops surrounding whitespace, such as a final newline.
    return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace ferrowin::settings
