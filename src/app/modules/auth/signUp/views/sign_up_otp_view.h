/*
 * Gives the shared one-time-code screen its sign-up object name; all of its layout and behaviour
 * come from OneTimeCodeView, which the sign-up controller drives.
 */
#pragma once

#include "app/dynamicFiles/account/one_time_code_view.h"
#include "app/modules/auth/signUp/controllers/sign_up_otp_controller.h"

namespace ferrowin {

// The code screen of sign-up.
class SignUpOtpView : public OneTimeCodeView {
    Q_OBJECT
public:
    explicit SignUpOtpView(SignUpOtpController &controller, QWidget *parent = nullptr)
        : OneTimeCodeView(controller, parent)
    {
        setObjectName(QStringLiteral("signUpOtpView"));
    }
};

}  // namespace ferrowin
