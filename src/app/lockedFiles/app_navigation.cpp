#include "app/lockedFiles/app_navigation.h"

#include "platform/state/registry.h"

namespace ferrowin {

nav::Navigator *appNavigator() { return state::Registry::instance().find<nav::Navigator>(); }

void replaceRoute(const QString &route, const nav::RouteArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(route, arguments);
}

TabCallback splitTabCallback(const QString &callBack)
{
    const qsizetype equals = callBack.lastIndexOf(u'=');
    const qsizetype query = callBack.indexOf(u'?');
    return {.route = query < 0 ? callBack : callBack.left(query),
            .arguments = {{QStringLiteral("tab"), equals < 0 ? callBack : callBack.mid(equals + 1)}}};
}

}  // namespace ferrowin
