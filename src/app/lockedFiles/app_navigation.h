#pragma once

#include "platform/navigation/navigator.h"

namespace ferrowin {

// The application's navigator from the dependency registry; nullptr before the shell
// exists (early start-up and tests without screens).
nav::Navigator *appNavigator();

// Replaces the current page; does nothing when no navigator is registered.
void replaceRoute(const QString &route, const nav::RouteArguments &arguments = {});

}  // namespace ferrowin
