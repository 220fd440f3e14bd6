#pragma once

#include "app/dynamicFiles/account/one_time_code_view.h"
#include "app/modules/auth/forgetPassword/controllers/forget_otp_controller.h"

namespace ferrowin {

// The code screen of a password reset.
class ForgetOtpView : public OneTimeCodeView {
    Q_OBJECT
public:
    explicit ForgetOtpView(ForgetOtpController &controller, QWidget *parent = nullptr)
        : OneTimeCodeView(controller, parent)
    {
        setObjectName(QStringLiteral("forgetOtpView"));
    }
};

}  // namespace ferrowin
