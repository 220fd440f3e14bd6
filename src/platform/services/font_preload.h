#pragma once

#include <thread>

namespace ferrowin::services {

// Loads the system's font configuration on a thread of its own while the first window is
// being built. The first text that is laid out needs it, and reading it (every rule file
// of the system's font set-up) takes longer than building the window; loaded once, it is
// shared by the whole process, so the layout finds it ready. Make one before the
// application object; it waits for the load to end when it goes.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload &) = delete;
    FontConfigurationPreload &operator=(const FontConfigurationPreload &) = delete;

private:
    std::thread m_load;
};

}  // namespace ferrowin::services
