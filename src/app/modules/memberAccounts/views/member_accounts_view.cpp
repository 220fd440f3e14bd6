/*
 * Builds the ledger page as a member list page on its controller, handing it the loading flag, a
 * back action that calls the controller's goBack, and the page's scaffold key.
 */
#include "app/modules/memberAccounts/views/member_accounts_view.h"

#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"

namespace ferrowin::memberAccounts {

MemberAccountsView::MemberAccountsView(MemberAccountsController &controller, QWidget *parent)
    : MemberListPage(controller, controller.isPageLoading, [&controller] { controller.goBack(); }, parent,
                     {QStringLiteral("memberAccounts"), &controller.scaffoldKey, true})
{
    setObjectName(QStringLiteral("memberAccountsView"));
    setAccessibleName(QStringLiteral("Member Accounts"));
}

}  // namespace ferrowin::memberAccounts
