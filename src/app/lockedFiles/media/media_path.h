#pragma once

#include <QString>
#include <QUrl>

namespace ferrowin {

// The server's folders of stored files.
inline const QString kProfilePictureFolder = QStringLiteral("profilePicture");
inline const QString kDocumentsFolder = QStringLiteral("documents");

// Where a stored file is served: the media address, the tenant's database name from the
// sign-in token's "newDbName" claim ("null" when the token has none), the folder and the
// stored name, each one path segment of its own, so that no name can reach another
// folder, tenant or host. A name that is "." or ".." gives an invalid address, which
// shows as a failed image. Throws TokenError when no token is stored or it is malformed.
QUrl prepareMediaPath(const QString &folder, const QString &fileName);

}  // namespace ferrowin
