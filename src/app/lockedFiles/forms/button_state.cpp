/*
 * Writes the button state into the shared form state when one is registered, and otherwise does
 * nothing. apiFailButtonWork shows Fail, then sets Idle when the timer fires.
 */
#include "app/lockedFiles/forms/button_state.h"

#include "app/lockedFiles/server/shared_state.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"

namespace ferrowin {

void prepareButtonState(ButtonState state)
{
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->buttonState.set(state);
}

void apiFailButtonWork()
{
    prepareButtonState(ButtonState::Fail);
    services::Timers::singleShot(kFailedButtonTime, nullptr, [] { prepareButtonState(ButtonState::Idle); });
}

}  // namespace ferrowin
