#pragma once

#include "app/modules/app_modules.h"

namespace test {

// The program's screens, registered once per test program as the executable registers
// them at start, and handed to the framework as the start-up hands them.
inline const ferrowin::ScreenRegistry &programScreens()
{
    static const ferrowin::ScreenRegistry screens = [] {
        ferrowin::ScreenRegistry registered = ferrowin::appScreens();
        ferrowin::shareRegistrations(registered);
        return registered;
    }();
    return screens;
}

}  // namespace test
