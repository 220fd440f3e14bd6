#pragma once

#include "app/modules/app_modules.h"

namespace test {

// The program's screens, registered once per test program as the executable registers
// them at start.
inline const ferrowin::ScreenRegistry &programScreens()
{
    static const ferrowin::ScreenRegistry screens = ferrowin::appScreens();
    return screens;
}

}  // namespace test
