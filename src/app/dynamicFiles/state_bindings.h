#pragma once

#include "app/dynamicFiles/global_controller.h"
#include "platform/navigation/lazy_binding.h"
#include "platform/state/registry.h"

#include <memory>

namespace ferrowin {

// Makes a screen's controller with the application state, which is there for the whole
// run from before the first route is entered.
template <typename ControllerType>
std::unique_ptr<ControllerType> makeWithState()
{
    return std::make_unique<ControllerType>(state::Registry::instance().get<GlobalController>());
}

// The binding of a route whose controller works on the application state, made the first
// time its page (or other code) looks it up.
template <typename ControllerType>
class LazyStateBinding : public nav::Binding {
public:
    void dependencies(state::ControllerScope &scope) const override
    {
        scope.lazyPut<ControllerType>(&makeWithState<ControllerType>);
    }
};

// As LazyStateBinding, but made as the route is entered, so that its first load starts
// with the page.
template <typename ControllerType>
class EagerStateBinding : public nav::Binding {
public:
    void dependencies(state::ControllerScope &scope) const override
    {
        scope.put<ControllerType>(&makeWithState<ControllerType>);
    }
};

}  // namespace ferrowin
