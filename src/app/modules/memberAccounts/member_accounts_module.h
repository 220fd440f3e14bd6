#pragma once

namespace ferrowin {

class ScreenRegistry;

// One member's ledger of payments and charges, a sub-page of every member list.
void registerMemberAccountsModule(ScreenRegistry &registry);

}  // namespace ferrowin
