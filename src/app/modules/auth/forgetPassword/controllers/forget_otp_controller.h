#pragma once

#include "app/dynamicFiles/account/one_time_code_controller.h"

namespace ferrowin {

// The code screen of a password reset; it leads to the new password.
class ForgetOtpController : public OneTimeCodeController {
    Q_OBJECT
protected:
    void onReady() override;
    QString nextRoute() const override;
};

}  // namespace ferrowin
