/*
 * Binds the walkthrough route to a WalkthroughController through nav::LazyBinding.
 */
#pragma once

#include "app/modules/auth/controllers/walkthrough_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class WalkthroughBinding : public nav::LazyBinding<WalkthroughController> {};

}  // namespace ferrowin
