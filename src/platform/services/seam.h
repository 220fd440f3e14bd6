#pragma once

#include "platform/state/registry.h"

#include <QCoreApplication>

namespace ferrowin::services {

// The implementation of a seam that the program uses: the one a test (or start-up)
// registered, otherwise the desktop's own, made on first use and owned by the
// application object.
template <typename Seam, typename DesktopImplementation>
Seam &registeredOr()
{
    auto &registry = state::Registry::instance();
    if (Seam *registered = registry.find<Seam>())
        return *registered;
    auto *desktop = new DesktopImplementation(QCoreApplication::instance());
    registry.put<Seam>(desktop);
    return *desktop;
}

}  // namespace ferrowin::services
