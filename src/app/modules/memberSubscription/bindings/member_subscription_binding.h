#pragma once

#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::memberSubscription {

// The page's controller is made when its page first asks for it.
using MemberSubscriptionBinding = nav::LazyBinding<MemberSubscriptionController>;

}  // namespace ferrowin::memberSubscription
