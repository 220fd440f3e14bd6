/*
 * Binds the splash route to a SplashController through nav::LazyBinding.
 */
#pragma once

#include "app/modules/auth/controllers/splash_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class SplashBinding : public nav::LazyBinding<SplashController> {};

}  // namespace ferrowin
