#pragma once

#include "platform/navigation/binding.h"
#include "platform/navigation/route.h"
#include "platform/navigation/route_guard.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ferrowin::nav {

class PageStackView;

// What a page factory gets to build a route's page.
class PageContext {
public:
    PageContext(const RouteInfo &route, state::ControllerScope &controllers, PageStackView *outlet)
        : m_route(route), m_controllers(controllers), m_outlet(outlet)
    {}

    const RouteInfo &route() const { return m_route; }

    // The route's controller of type T (made now when its binding put it lazily).
    template <typename T>
    T &controller() const
    {
        if (T *found = m_controllers.find<T>())
            return *found;
        throw state::MissingDependency(std::string("the route's binding puts no ") + typeid(T).name());
    }

    // The nested navigator of a shell route, which the page places in its layout;
    // nullptr for other routes.
    PageStackView *outlet() const { return m_outlet; }

private:
    const RouteInfo &m_route;
    state::ControllerScope &m_controllers;
    PageStackView *m_outlet;
};

// Builds a route's page each time the route is opened; the navigator owns the page.
using PageFactory = std::function<QWidget *(const PageContext &)>;

// One entry of a route table.
struct RouteDefinition {
    QString name = {};  // the route's own segment; children are registered under parent + name
    PageFactory page = {};
    std::shared_ptr<const Binding> binding = {};  // none: a page without controllers
    std::vector<std::shared_ptr<RouteGuard>> guards = {};
    std::vector<RouteDefinition> children = {};
    // Set on a shell: a route whose page shows all its descendants in a nested
    // navigator of its own. Names the route (full name) that the nested navigator
    // shows while the shell itself is the current route.
    QString initialChild = {};
};

}  // namespace ferrowin::nav
