#pragma once

#include "app/modules/commonArea/controllers/common_area_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::commonArea {

// The form page's controller is made when the page first asks for it.
using CommonAreaBinding = nav::LazyBinding<CommonAreaController>;

}  // namespace ferrowin::commonArea
