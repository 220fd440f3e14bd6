#pragma once

#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::memberAccounts {

// The page's controller is made when its page first asks for it.
using MemberAccountsBinding = nav::LazyBinding<MemberAccountsController>;

}  // namespace ferrowin::memberAccounts
