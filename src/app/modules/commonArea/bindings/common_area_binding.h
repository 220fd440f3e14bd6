#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/commonArea/controllers/common_area_controller.h"

namespace ferrowin::commonArea {

// The form page's controller is made when the page first asks for it.
using CommonAreaBinding = LazyStateBinding<CommonAreaController>;

}  // namespace ferrowin::commonArea
