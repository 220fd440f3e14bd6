#pragma once

#include "app/dynamicFiles/account/account_screen_controller.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "platform/state/observable.h"

#include <QVariantMap>

namespace ferrowin {

// The new password of a reset, sent with the one-time code.
class ForgetFormController : public AccountScreenController, public PageFormContract {
    Q_OBJECT
public:
    static constexpr int kPasswordMinimum = 6;

    // "countryCode", "regContact" and "otp" from the code screen; {} without arguments.
    QVariantMap routeArguments;
    // Hides both password fields while true.
    state::Observable<bool> hidePassword{true};
    // Follows the "New Password" field; "Confirm Password" must equal it.
    state::Observable<QString> newPasswordText;

    // "Set New Password", once the form is valid: {"skipMiddleWare", "staffId", the
    // form's values, "countryCode", "regContact", "otp"} to the server.
    QCoro::Task<> saveFormData() override;

protected:
    void onInit() override;
    void onReady() override;

private:
    // {"skipMiddleWare": true, "staffId"}
    static nlohmann::ordered_json leadingKeys(const QString &staffId);
};

}  // namespace ferrowin
