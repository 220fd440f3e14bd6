/*
 * Pairs each password-recovery screen's route with a lazy binding for its controller, so each
 * controller is made only when its route needs it.
 */
#pragma once

#include "app/modules/auth/forgetPassword/controllers/forget_form_controller.h"
#include "app/modules/auth/forgetPassword/controllers/forget_init_controller.h"
#include "app/modules/auth/forgetPassword/controllers/forget_otp_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class ForgetInitBinding : public nav::LazyBinding<ForgetInitController> {};
class ForgetOtpBinding : public nav::LazyBinding<ForgetOtpController> {};
class ForgetFormBinding : public nav::LazyBinding<ForgetFormController> {};

}  // namespace ferrowin
