#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"

namespace ferrowin::memberAccounts {

// The page's controller is made when its page first asks for it.
using MemberAccountsBinding = LazyStateBinding<MemberAccountsController>;

}  // namespace ferrowin::memberAccounts
