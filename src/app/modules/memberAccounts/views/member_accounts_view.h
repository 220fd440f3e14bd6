#pragma once

#include "app/lockedFiles/members/member_list_page.h"

namespace ferrowin::memberAccounts {

class MemberAccountsController;

// One member's ledger: only the skeleton until the balance request has ended, then the
// back arrow and the title with the balance over the list, with the floating "Add New"
// button, drawn as a placeholder while the list loads.
class MemberAccountsView : public MemberListPage {
    Q_OBJECT
public:
    explicit MemberAccountsView(MemberAccountsController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberAccounts
