#pragma once

#include "app/dynamicFiles/account/account_screen_controller.h"
#include "platform/state/observable.h"
#include "platform/ui/phone_field.h"

namespace ferrowin {

// A new club's first step: its master contact, to which the server sends a one-time
// code by WhatsApp.
class SignUpInitController : public AccountScreenController {
    Q_OBJECT
public:
    // The "Master Contact" field: India and no number at first.
    state::Observable<ui::PhoneNumber> phoneController{{QStringLiteral("IN"), QString()}};

    // "Send OTP": asks for the code and opens the code screen with the contact.
    QCoro::Task<> saveFormData();

    // {"countryCode", "regContact"}
    static nlohmann::ordered_json createOtpBody(const ui::PhoneNumber &master);
};

}  // namespace ferrowin
