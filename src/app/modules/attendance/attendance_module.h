#pragma once

namespace ferrowin {

class ScreenRegistry;

// The daily attendance screen, a shell page in the side menu.
void registerAttendanceModule(ScreenRegistry &registry);

}  // namespace ferrowin
