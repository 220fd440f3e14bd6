/*
 * Builds a stored file's address from the configured media address and three segments: tenant,
 * folder and name. The token is decoded again on every call.
 */
#include "app/lockedFiles/media/media_path.h"

#include "app/settings/build_settings.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/export/url_helper.h"

namespace ferrowin {

QUrl prepareMediaPath(const QString &folder, const QString &fileName)
{
    const TokenClaims claims = AuthHelper::decodeToken();
    return UrlHelper::webAddress(QUrl(settings::mediaAddress()),
                                 {claims.newDbName.value_or(QStringLiteral("null")), folder, fileName});
}

}  // namespace ferrowin
