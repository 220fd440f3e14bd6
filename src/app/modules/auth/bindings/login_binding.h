/*
 * Binds the login route to a LoginController through nav::LazyBinding.
 */
#pragma once

#include "app/modules/auth/controllers/login_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class LoginBinding : public nav::LazyBinding<LoginController> {};

}  // namespace ferrowin
