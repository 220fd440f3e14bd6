/*
 * Adds the member ledger as a sub-page of the member lists: its route, the page that builds the
 * view around its controller, and its binding, plus the "Accounts" action the lists offer for it.
 */
#include "app/modules/memberAccounts/member_accounts_module.h"

#include "app/modules/memberAccounts/bindings/member_accounts_binding.h"
#include "app/modules/memberAccounts/views/member_accounts_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerMemberAccountsModule(ScreenRegistry &registry)
{
    registry.addMemberPage(
        {.name = Routes::MEMBER_ACCOUNTS,
         .page = nav::controllerPage<memberAccounts::MemberAccountsView, memberAccounts::MemberAccountsController>(),
         .binding = std::make_shared<memberAccounts::MemberAccountsBinding>()},
        MemberAction{QStringLiteral("Accounts"), theme::icons::accountBalance(), true});
}

}  // namespace ferrowin
