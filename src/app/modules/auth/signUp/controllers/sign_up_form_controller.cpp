/*
 * Runs the registration form of a new club. onInit keeps the code screen's arguments and derives
 * isIndia from their country code. onReady sends the user back to sign-in when there is no
 * staffId. Sending puts staffId ahead of the form values and the route arguments. The list of
 * states comes from GlobalController.
 */
#include "app/modules/auth/signUp/controllers/sign_up_form_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/routes/app_routes.h"
#include "platform/json/json_text.h"
#include "platform/state/registry.h"

namespace ferrowin {

void SignUpFormController::onInit()
{
    routeArguments = arguments();
    // A countryCode of "91" makes isIndia true. Any other code, or a missing key (read as an empty
    // string), makes it false.
    isIndia.set(routeArguments.value(QStringLiteral("countryCode")).toString() == u"91");
}

void SignUpFormController::onReady()
{
    // With no staffId in GlobalController, the form is replaced by the sign-in screen and the
    // button state is left as it is.
    if (state::Registry::instance().get<GlobalController>().staffId.isEmpty()) {
        replaceRoute(Routes::LOGIN);
        return;
    }
    prepareButtonState(ButtonState::Idle);
}

QList<forms::DropDownField::Item> SignUpFormController::stateMenuItems() const
{
    return state::Registry::instance().get<GlobalController>().stateMenuItems;
}

QCoro::Task<> SignUpFormController::saveFormData()
{
    nlohmann::ordered_json leading = nlohmann::ordered_json::object();
    // Unlike the reset request, this one leads only with staffId and sends no "skipMiddleWare".
    leading["staffId"] = state::Registry::instance().get<GlobalController>().staffId;
    co_await sendWithCode(QStringLiteral("entry/signUp"), std::move(leading), builderFormKey, routeArguments);
}

}  // namespace ferrowin
