#pragma once

#include "platform/state/controller_scope.h"

namespace ferrowin::nav {

// Provides a route's controllers. dependencies() runs each time the route is opened,
// before its page is built; it puts the controllers into the route's scope, either at
// once (put) or for the first lookup (lazyPut). They are closed when the route leaves
// the stack.
class Binding {
public:
    virtual ~Binding() = default;
    virtual void dependencies(state::ControllerScope &scope) const = 0;
};

}  // namespace ferrowin::nav
