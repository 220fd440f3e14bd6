/*
 * Asks the server for a reset code. The body holds the master contact from the phone field and the
 * staff contact from the form. On success, the request moves on to the code screen, and a rejected
 * contact is reported as "Invalid Master Contact".
 */
#include "app/modules/auth/forgetPassword/controllers/forget_init_controller.h"

#include "app/routes/app_routes.h"
#include "platform/forms/form.h"
#include "platform/json/json_text.h"

namespace ferrowin {

nlohmann::ordered_json ForgetInitController::createForgotOtpBody(const ui::PhoneNumber &master,
                                                                 const QString &staffContact)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["skipMiddleWare"] = true;
    writeMasterContact(body, master);
    body["staffContact"] = staffContact;
    return body;
}

QCoro::Task<> ForgetInitController::saveFormData()
{
    const ui::PhoneNumber master = phoneController.get();
    const forms::Form *form = builderFormKey.currentForm();
    // If there is no current form, the staff contact goes out as an empty string.
    const QString staffContact = form ? form->values().value(QStringLiteral("staffContact")).toString() : QString();
    co_await requestCode(QStringLiteral("entry/createForgotOtp"), createForgotOtpBody(master, staffContact), master,
                         QStringLiteral("Invalid Master Contact"), Routes::FORGET_OTP);
}

}  // namespace ferrowin
