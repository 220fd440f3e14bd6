#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/memberPlans/controllers/member_plans_controller.h"

namespace ferrowin::memberPlans {

// Each page's controller is made when its page first asks for it.
using MemberWorkoutBinding = LazyStateBinding<MemberWorkoutController>;
using MemberNutritionBinding = LazyStateBinding<MemberNutritionController>;

}  // namespace ferrowin::memberPlans
