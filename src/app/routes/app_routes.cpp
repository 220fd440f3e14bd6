/*
 * Builds the sign-in route that carries a return route in its query: "/dashboard" gives
 * "/login?then=%2Fdashboard".
 */
#include "app/routes/app_routes.h"

#include <QUrl>

namespace ferrowin {

QString Routes::LOGIN_THEN(const QString &route)
{
    return LOGIN + QStringLiteral("?then=") + QString::fromLatin1(QUrl::toPercentEncoding(route));
}

}  // namespace ferrowin
