#pragma once

#include "platform/navigation/route_definition.h"
#include "platform/navigation/route_guard.h"

#include <vector>

namespace ferrowin {

namespace nav {
class Router;
}
class ScreenRegistry;

// Guards the shell and every page below it.
class EnsureAuthorizedMiddleware : public nav::RouteGuard {
public:
    nav::GuardDecision redirectDelegate(const nav::RouteInfo &request) override;
};

// Guards the sign-in routes, which are open to everybody, signed in or not.
class NotAuthorizedMiddleware : public nav::RouteGuard {
public:
    nav::GuardDecision redirectDelegate(const nav::RouteInfo &) override { return nav::GuardDecision::proceed(); }
};

// The route table of the screens registered at start-up.
class AppPages {
public:
    // The 13 top routes; below "/dashboard" its 16 children, below the five member
    // lists the member sub-pages.
    static std::vector<nav::RouteDefinition> routes(const ScreenRegistry &screens);
    // The nine member sub-pages: one list, mounted under each of the five member lists.
    static const std::vector<nav::RouteDefinition> &MEMBER_ACTIONS(const ScreenRegistry &screens);
    // Hands the table to the router, with the splash page for names not in it.
    static void install(nav::Router &router, const ScreenRegistry &screens);
};

}  // namespace ferrowin
