/*
 * Drives the sign-in screen. onInit empties the stored token; saveFormData checks the master
 * contact, reads the user contact and password from the form, adds the device information and
 * posts them to entry/signIn without a token. On success it stores the returned token, marks the
 * shared state signed in, clears the sync date and replaces the route with the dashboard; any
 * exception on the way resets the buttons through apiFailButtonWork. demoCredentials fills the
 * demo account and runs the page's validation.
 */
#include "app/modules/auth/controllers/login_controller.h"

#include "app/dynamicFiles/account/stopped_save.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_routes.h"
#include "app/settings/build_settings.h"
#include "app/stores/storage_helper.h"
#include "app/theme/device_info.h"
#include "platform/forms/field.h"
#include "platform/json/json_text.h"
#include "platform/state/registry.h"

#include <stdexcept>

namespace ferrowin {
namespace {

using auth::StoppedSave;

// A missing form or field is skipped without error.
void typeInto(forms::Form *form, const QString &name, const QString &text)
{
    if (forms::Field *field = form ? form->field(name) : nullptr)
        field->setValue(text);
}

}  // namespace

void LoginController::onInit()
{
    // Opening the sign-in screen always ends a stored sign-in.
    StorageHelper::write(QStringLiteral("token"), QVariant());
}

// ordered_json keeps insertion order, so the keys go out in the order written; loginType is always
// "Admin" and countryCode is the dial code of the master number's ISO code.
nlohmann::ordered_json LoginController::signInBody(nlohmann::ordered_json deviceInfo, const ui::PhoneNumber &master,
                                                   const QString &userContact, const QString &password)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["deviceInfo"] = std::move(deviceInfo);
    body["loginType"] = "Admin";
    body["countryCode"] = ui::dialCodeOf(master.isoCode);
    body["regContact"] = master.nationalNumber;
    body["loginUserName"] = userContact;
    body["loginPassword"] = password;
    return body;
}

QCoro::Task<> LoginController::saveFormData()
{
    GlobalController &global = state::Registry::instance().get<GlobalController>();
    // Loading is set before the check so that a refused check also reaches apiFailButtonWork and
    // resets it.
    prepareButtonState(ButtonState::Loading);
    try {
        const ui::PhoneNumber master = phoneController.get();
        if (!ui::isValidMobileNumber(master)) {
            myMaterialBanner(QStringLiteral("Invalid Master Contact"), BannerType::Error);
            // Thrown so that the shared catch below resets the button state.
            throw StoppedSave("invalid master contact");
        }
        const forms::Form *form = builderFormKey.currentForm();
        // Without a form both entries are empty strings and are sent as such.
        const QString userContact = form ? form->values().value(QStringLiteral("loginUserName")).toString() : QString();
        const QString password = form ? form->values().value(QStringLiteral("loginPassword")).toString() : QString();
        nlohmann::ordered_json deviceInfo = co_await MyDeviceInfo::initPlatformState();
        const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(
            QStringLiteral("entry/signIn"), HttpVerb::Post,
            signInBody(std::move(deviceInfo), master, userContact, password), {.useToken = false});
        prepareButtonState(ButtonState::Success);
        // The token stored is the reply's data read as text.
        StorageHelper::write(QStringLiteral("token"), jsonElementText(reply->data()));
        setReportGlobalUserId();
        global.isLoggedOut = false;
        global.syncDate.set(QString());
        // The guard finds no load date and takes the road through the splash.
        replaceRoute(Routes::DASHBOARD_HOME_PAGE);
    } catch (const std::exception &) {
        // The check or the failure road has said what went wrong; the entries stay.
        apiFailButtonWork();
    }
}

void LoginController::demoCredentials()
{
    phoneController.set({QStringLiteral("IN"), settings::demoMasterContact()});
    forms::Form *form = builderFormKey.currentForm();
    typeInto(form, QStringLiteral("loginUserName"), settings::demoUserContact());
    typeInto(form, QStringLiteral("loginPassword"), settings::demoPassword());
    // Validation runs on the page the view set, as the button would; m_page is a QPointer and is
    // null if that page has gone.
    outerPageValidation(m_page, *this);
}

}  // namespace ferrowin
