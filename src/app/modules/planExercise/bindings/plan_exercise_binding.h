#pragma once

#include "app/modules/planExercise/controllers/plan_exercise_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::planExercise {

// The screen's controller is made when its page first asks for it.
using PlanExerciseBinding = nav::LazyBinding<PlanExerciseController>;

}  // namespace ferrowin::planExercise
