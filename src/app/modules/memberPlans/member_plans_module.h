#pragma once

namespace ferrowin {

class ScreenRegistry;

// A member's workout plans and diet charts, two sub-pages of each member list.
void registerMemberPlansModule(ScreenRegistry &registry);

}  // namespace ferrowin
