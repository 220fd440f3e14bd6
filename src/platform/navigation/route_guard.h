#pragma once

#include "platform/navigation/route.h"

namespace ferrowin::nav {

// What a guard decides about a request.
struct GuardDecision {
    enum class Kind {
        Proceed,   // open the route as requested
        Redirect,  // open another route instead, in the same way (pushed, replacing, ...)
        Refuse,    // open nothing: the current page stays
    };
    Kind kind = Kind::Proceed;
    QString route;  // Redirect: the route text to open instead
    RouteArguments arguments;

    static GuardDecision proceed() { return {}; }
    static GuardDecision redirectTo(QString route, RouteArguments arguments = {})
    {
        return {Kind::Redirect, std::move(route), std::move(arguments)};
    }
    static GuardDecision refuse() { return {Kind::Refuse, {}, {}}; }
};

// Middleware of a route: runs before the route's binding and page, on every request
// that opens the route (pushed, replacing or after clearing the stack), never when a
// page is closed. A route runs its own guards first, then those of its ancestors; the
// first one that does not proceed decides. A redirect target runs its own guards in turn.
class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    virtual GuardDecision redirectDelegate(const RouteInfo &request) = 0;
};

}  // namespace ferrowin::nav
