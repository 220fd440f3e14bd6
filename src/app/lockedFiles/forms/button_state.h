#pragma once

#include <chrono>

namespace ferrowin {

// What the progress button of a save shows.
enum class ButtonState { Idle, Loading, Success, Fail };

// How long the progress button shows a failure before it can be pressed again.
inline constexpr std::chrono::milliseconds kFailedButtonTime{2000};

// Sets the shared form state's button state.
void prepareButtonState(ButtonState state);

// The failure road of the sign-in, sign-up and recovery saves: the button shows the
// failure, then idle after kFailedButtonTime, even if the page has closed meanwhile
// and whatever state was set in between.
void apiFailButtonWork();

}  // namespace ferrowin
