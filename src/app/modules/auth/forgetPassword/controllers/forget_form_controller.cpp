/*
 * Sends the new password of a reset. It takes the code screen's route arguments when the
 * controller starts. On sending, it puts the shared staffId ahead of the form values and those
 * arguments.
 */
#include "app/modules/auth/forgetPassword/controllers/forget_form_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "platform/json/json_text.h"
#include "platform/state/registry.h"

namespace ferrowin {

void ForgetFormController::onInit()
{
    // Copied here so that saveFormData still has the contact and code when the button is pressed.
    routeArguments = arguments();
}

// The reset request left the button at "success".
void ForgetFormController::onReady()
{
    prepareButtonState(ButtonState::Idle);
}

nlohmann::ordered_json ForgetFormController::leadingKeys(const QString &staffId)
{
    nlohmann::ordered_json leading = nlohmann::ordered_json::object();
    leading["skipMiddleWare"] = true;
    leading["staffId"] = staffId;
    return leading;
}

QCoro::Task<> ForgetFormController::saveFormData()
{
    // staffId is read from GlobalController at the moment of sending, not when the screen opened.
    co_await sendWithCode(QStringLiteral("entry/saveForgotPassword"),
                          leadingKeys(state::Registry::instance().get<GlobalController>().staffId), builderFormKey,
                          routeArguments);
}

}  // namespace ferrowin
