#pragma once

#include "platform/navigation/binding.h"
#include "platform/navigation/route_definition.h"

#include <type_traits>

namespace ferrowin::nav {

// The binding of a route with one controller, made the first time its page (or other
// code) looks it up.
template <typename ControllerType>
class LazyBinding : public Binding {
    static_assert(std::is_default_constructible_v<ControllerType>,
                  "a controller made with arguments needs a binding that hands them in");

public:
    void dependencies(state::ControllerScope &scope) const override { scope.lazyPut<ControllerType>(); }
};

// The binding of a route with one controller, made as the route is entered, so that
// its first load starts with the page rather than when the page first asks for it.
template <typename ControllerType>
class EagerBinding : public Binding {
    static_assert(std::is_default_constructible_v<ControllerType>,
                  "a controller made with arguments needs a binding that hands them in");

public:
    void dependencies(state::ControllerScope &scope) const override { scope.put<ControllerType>(); }
};

// The page factory of a view that shows its route's controller (made now when the
// binding put it lazily).
template <typename View, typename ControllerType>
PageFactory controllerPage()
{
    return [](const PageContext &context) -> QWidget * { return new View(context.controller<ControllerType>()); };
}

// The page factory of a view that needs nothing of its route.
template <typename View>
PageFactory plainPage()
{
    return [](const PageContext &) -> QWidget * { return new View; };
}

}  // namespace ferrowin::nav
