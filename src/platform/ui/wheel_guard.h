#pragma once

namespace ferrowin::ui {

// The desktop rule for the mouse wheel, for every widget of the program: the wheel never
// gives the focus (only a click or Tab does), and over a drop-down, a number, a slider or
// a tab bar that the user has not focused it scrolls what holds the control instead of
// changing the control's value. A member form scrolled with the wheel so keeps every
// choice it passes under the pointer. Installed once on the application, at start-up;
// installing it again changes nothing.
void installWheelGuard();

}  // namespace ferrowin::ui
