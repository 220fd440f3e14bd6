#pragma once

#include "app/modules/homePage/controllers/home_page_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::homePage {

// The home page's controller is made when its view first asks for it.
class HomePageBinding final : public nav::LazyBinding<HomePageController> {};

}  // namespace ferrowin::homePage
