#pragma once

#include "app/modules/memberMeasurements/controllers/member_measurements_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::memberMeasurements {

// The page's controller is made when its page first asks for it.
using MemberMeasurementsBinding = nav::LazyBinding<MemberMeasurementsController>;

}  // namespace ferrowin::memberMeasurements
