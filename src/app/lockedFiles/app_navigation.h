#pragma once

#include "platform/navigation/navigator.h"

namespace ferrowin {

// The application's navigator from the dependency registry; nullptr before the shell
// exists (early start-up and tests without screens).
nav::Navigator *appNavigator();

// Replaces the current page; does nothing when no navigator is registered.
void replaceRoute(const QString &route, const nav::RouteArguments &arguments = {});

// A return route that carries its list's tab in the query, as "/dashboard/register-enquiry?tab=0":
// the route without the query, and the arguments {"tab": what follows the last "="} (the
// whole text when it has no "=") that the list is opened with again.
struct TabCallback {
    QString route;
    nav::RouteArguments arguments;
};
TabCallback splitTabCallback(const QString &callBack);

}  // namespace ferrowin
