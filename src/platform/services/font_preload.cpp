#include "platform/services/font_preload.h"

#include <dlfcn.h>

namespace ferrowin::services {

FontConfigurationPreload::FontConfigurationPreload()
{
    // The font library is one that Qt's GUI module loads already; where Qt was built
    // without it, there is nothing to load ahead. Loads that meet are safe: the library
    // keeps the first configuration made and drops the other.
    using Load = int (*)();
    if (const auto load = reinterpret_cast<Load>(dlsym(RTLD_DEFAULT, "FcInit")))
        m_load = std::thread(load);
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    if (m_load.joinable())
        m_load.join();
}

}  // namespace ferrowin::services
