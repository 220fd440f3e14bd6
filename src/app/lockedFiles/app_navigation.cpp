#include "app/lockedFiles/app_navigation.h"

#include "platform/state/registry.h"

namespace ferrowin {

nav::Navigator *appNavigator() { return state::Registry::instance().find<nav::Navigator>(); }

void replaceRoute(const QString &route, const nav::RouteArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(route, arguments);
}

}  // namespace ferrowin
