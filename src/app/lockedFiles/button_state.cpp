#include "app/lockedFiles/button_state.h"

#include "app/dynamicFiles/global_controller.h"
#include "platform/services/timers.h"

namespace ferrowin {
void prepareButtonState(ButtonState state)
{
    if (GlobalController *global = GlobalController::find())
        global->buttonState.set(state);
}

void apiFailButtonWork()
{
    prepareButtonState(ButtonState::Fail);
    services::Timers::singleShot(kFailedButtonTime, nullptr, [] { prepareButtonState(ButtonState::Idle); });
}

}  // namespace ferrowin
