#pragma once

#include "app/dynamicFiles/account/one_time_code_controller.h"

namespace ferrowin {

// The code screen of sign-up; it leads to the registration form.
class SignUpOtpController : public OneTimeCodeController {
    Q_OBJECT
protected:
    // Without a code requested in this run the screen has nothing to verify.
    void onReady() override;
    QString nextRoute() const override;
};

}  // namespace ferrowin
