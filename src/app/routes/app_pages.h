#pragma once

#include "platform/navigation/navigator.h"
#include "platform/navigation/route_definition.h"
#include "platform/navigation/route_guard.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace ferrowin {

namespace nav {
class Router;
}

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

class AppPages {
public:
    // The 13 top routes; below "/dashboard" its 16 children, below the five member
    // lists the member sub-pages.
    static const std::vector<nav::RouteDefinition> &routes();
    // The nine member sub-pages: one list, mounted under each of the five member lists.
    static const std::vector<nav::RouteDefinition> &MEMBER_ACTIONS();
    // Hands the table to the router, with the splash page for names not in it.
    static void install(nav::Router &router);
};

// The back-to-home step: on the root navigator, remove pages from the top until the
// shell is on top (the first page always stays), then open the home page. Does nothing
// while no navigator is registered.
void backToHome();

// The arguments a member list gives the member sub-pages it opens.
struct MemberPageArguments {
    QString parentBase;       // the member list's route, to return to
    int parentTab = 0;        // the list's tab, to reselect there
    QVariant useProfileData;  // the member record

    // Nothing when one of the three is missing; the sub-page then goes back to home.
    static std::optional<MemberPageArguments> read(const nav::RouteArguments &arguments);
    nav::RouteArguments toArguments() const;
};

// Leaves a member sub-page for its list: "parentBase" opens in its place with the
// argument "tab" set to "parentTab". Does nothing while no navigator is registered.
void returnToParentBase(const MemberPageArguments &arguments);

}  // namespace ferrowin
