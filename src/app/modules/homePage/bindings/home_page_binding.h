#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/homePage/controllers/home_page_controller.h"

namespace ferrowin::homePage {

// The home page's controller is made when its view first asks for it.
class HomePageBinding final : public LazyStateBinding<HomePageController> {};

}  // namespace ferrowin::homePage
