#pragma once

namespace ferrowin {

class ScreenRegistry;

// One member's attendance history, a sub-page of every member list.
void registerMemberAttendanceModule(ScreenRegistry &registry);

}  // namespace ferrowin
