/*
 * Pairs each sign-up screen's route with a lazy binding for its controller, so each controller is
 * made only when its route needs it.
 */
#pragma once

#include "app/modules/auth/signUp/controllers/sign_up_form_controller.h"
#include "app/modules/auth/signUp/controllers/sign_up_init_controller.h"
#include "app/modules/auth/signUp/controllers/sign_up_otp_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class SignUpInitBinding : public nav::LazyBinding<SignUpInitController> {};
class SignUpOtpBinding : public nav::LazyBinding<SignUpOtpController> {};
class SignUpFormBinding : public nav::LazyBinding<SignUpFormController> {};

}  // namespace ferrowin
