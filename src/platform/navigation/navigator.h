#pragma once

#include <QString>
#include <QVariantMap>

namespace ferrowin::nav {

// Arguments handed to a route: plain values or any registered type in a QVariant.
using RouteArguments = QVariantMap;

// What code outside the navigation facility may ask of the application's navigator.
// The router implements it; tests use a recording fake. Implementations are QObjects
// so that the dependency registry can hold them.
class Navigator {
public:
    virtual ~Navigator() = default;

    // Push a route onto the stack.
    virtual void toNamed(const QString &route, const RouteArguments &arguments = {}) = 0;
    // Replace the current page with a route.
    virtual void offNamed(const QString &route, const RouteArguments &arguments = {}) = 0;
    // Replace the whole stack with a route.
    virtual void offAllNamed(const QString &route, const RouteArguments &arguments = {}) = 0;
    // Close the current page.
    virtual void back() = 0;
    // Remove pages from the top of the root stack until the page on top is named
    // untilRoute or only the first page is left (that one always stays), then push a route.
    virtual void offNamedUntil(const QString &route, const QString &untilRoute,
                               const RouteArguments &arguments = {}) = 0;
    // The route shown now ("" before the first one).
    virtual QString currentRoute() const = 0;
};

}  // namespace ferrowin::nav
