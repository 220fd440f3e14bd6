#include "app/assets/app_resources.h"

#include <QtGlobal>

// Resources of a static library are registered by hand, outside any namespace.
static void registerCompiledResources()
{
    Q_INIT_RESOURCE(animations);
    Q_INIT_RESOURCE(images);
}

namespace ferrowin {

void registerAppResources()
{
    static const bool registered = [] {
        registerCompiledResources();
        return true;
    }();
    (void)registered;
}

}  // namespace ferrowin
