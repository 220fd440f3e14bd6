/*
 * Carries out a card tap on the business-settings screen: the side-menu selection is cleared, the
 * app goes back home, and the chosen form is then opened through the shared BusinessSettingsForms
 * object.
 */
#include "app/modules/bizSettings/controllers/biz_settings_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/modules/bizSettings/controllers/business_settings_forms.h"
#include "platform/services/timers.h"

namespace ferrowin::bizSettings {

using namespace std::chrono_literals;

BizSettingsController::BizSettingsController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{}

void BizSettingsController::openCard(Card card)
{
    global().selectedSideKey.set(QString());
    // The forms outlive this screen, which the step back to the home page closes.
    BusinessSettingsForms &forms = BusinessSettingsForms::to();
    backToHome();
    // The timer captures only the forms and the card, never this controller, because the
    // controller can already be gone when the timer fires; the forms object also serves as the
    // timer's context.
    services::Timers::singleShot(600ms, &forms, [&forms, card] {
        switch (card) {
        case Card::Information:
            forms.businessInfoDisplay();
            break;
        case Card::Presets:
            forms.softwarePresetDisplay();
            break;
        case Card::WhatsApp:
            forms.whatsAppPresetDisplay();
            break;
        }
    });
}

}  // namespace ferrowin::bizSettings
