#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"

namespace ferrowin::memberSubscription {

// The page's controller is made when its page first asks for it.
using MemberSubscriptionBinding = LazyStateBinding<MemberSubscriptionController>;

}  // namespace ferrowin::memberSubscription
