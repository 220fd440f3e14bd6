/*
 * Splits a route text at its first '?' into a path name and decoded query parameters, keeping the
 * whole text and the given arguments.
 */
#include "platform/navigation/route.h"

#include <QUrlQuery>

namespace ferrowin::nav {

RouteInfo parseRoute(const QString &text, const RouteArguments &arguments)
{
    RouteInfo route{text, text, {}, arguments};
    const qsizetype mark = text.indexOf(u'?');
    // Without a '?', the name stays the whole text and there are no parameters.
    if (mark < 0)
        return route;
    route.name = text.left(mark);
    const QUrlQuery query(text.mid(mark + 1));
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        route.parameters.insert(key, value);
    return route;
}

}  // namespace ferrowin::nav
