#pragma once

namespace ferrowin {

class ScreenRegistry;

// The exercises and exercise plans screen, a shell page in the side menu's "Master" group.
void registerPlanExerciseModule(ScreenRegistry &registry);

}  // namespace ferrowin
