#pragma once

#include "app/modules/memberPlans/controllers/member_plans_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::memberPlans {

// Each page's controller is made when its page first asks for it.
using MemberWorkoutBinding = nav::LazyBinding<MemberWorkoutController>;
using MemberNutritionBinding = nav::LazyBinding<MemberNutritionController>;

}  // namespace ferrowin::memberPlans
