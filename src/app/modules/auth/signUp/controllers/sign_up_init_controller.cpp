/*
 * Asks the server for a sign-up code for the master contact. On success, the request moves on to
 * the code screen, and a rejected contact is reported as "Invalid Contact".
 */
#include "app/modules/auth/signUp/controllers/sign_up_init_controller.h"

#include "app/routes/app_routes.h"

namespace ferrowin {

nlohmann::ordered_json SignUpInitController::createOtpBody(const ui::PhoneNumber &master)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    writeMasterContact(body, master);
    return body;
}

QCoro::Task<> SignUpInitController::saveFormData()
{
    const ui::PhoneNumber master = phoneController.get();
    co_await requestCode(QStringLiteral("entry/createOtp"), createOtpBody(master), master,
                         QStringLiteral("Invalid Contact"), Routes::SIGN_UP_OTP);
}

}  // namespace ferrowin
