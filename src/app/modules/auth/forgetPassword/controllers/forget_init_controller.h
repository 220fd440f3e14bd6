#pragma once

#include "app/dynamicFiles/account/account_screen_controller.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "platform/state/observable.h"
#include "platform/ui/phone_field.h"

namespace ferrowin {

// The first step of a password reset: the club's master contact and the staff member's
// contact, for which the server sends a one-time code by WhatsApp.
class ForgetInitController : public AccountScreenController, public PageFormContract {
    Q_OBJECT
public:
    static constexpr int kStaffContactMinimum = 6;

    // The "Master Contact" field: India and no number at first.
    state::Observable<ui::PhoneNumber> phoneController{{QStringLiteral("IN"), QString()}};

    // "Send OTP", once the form is valid.
    QCoro::Task<> saveFormData() override;

    // {"skipMiddleWare", "countryCode", "regContact", "staffContact"}
    static nlohmann::ordered_json createForgotOtpBody(const ui::PhoneNumber &master, const QString &staffContact);
};

}  // namespace ferrowin
