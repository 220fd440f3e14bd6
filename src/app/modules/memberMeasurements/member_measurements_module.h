#pragma once

namespace ferrowin {

class ScreenRegistry;

// A member's body measurements, a sub-page of each member list.
void registerMemberMeasurementsModule(ScreenRegistry &registry);

}  // namespace ferrowin
