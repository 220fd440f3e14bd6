#pragma once

#include "app/routes/screen_registry.h"

namespace ferrowin {

// Every screen of the program, each registered by its module in the order of the menus
// and of the route table. The executable fills it once at start and hands it down.
ScreenRegistry appScreens();

}  // namespace ferrowin
