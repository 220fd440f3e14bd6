/*
 * Sets the registered FormState's button state from a text name, and does nothing when no
 * FormState is registered. Any unknown name counts as idle.
 */
#include "app/lockedFiles/button_state.h"

#include "app/lockedFiles/shared_state.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"

namespace ferrowin {
namespace {

ButtonState buttonStateFromText(const QString &state)
{
    if (state == QLatin1String("loading"))
        return ButtonState::Loading;
    if (state == QLatin1String("success"))
        return ButtonState::Success;
    if (state == QLatin1String("fail"))
        return ButtonState::Fail;
    return ButtonState::Idle;
}

}  // namespace

void prepareButtonState(const QString &state)
{
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->buttonState.set(buttonStateFromText(state));
}

void apiFailButtonWork()
{
    prepareButtonState(QStringLiteral("fail"));
    // The timer has no context object, so it fires even after the form is gone and then resets
    // whatever FormState is registered at that moment.
    services::Timers::singleShot(kFailedButtonTime, nullptr, [] { prepareButtonState(QStringLiteral("idle")); });
}

}  // namespace ferrowin
