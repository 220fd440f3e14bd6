#pragma once

#include "app/dataModels/member_transaction.h"
#include "app/lockedFiles/lists/pill_card.h"

class QLabel;

namespace ferrowin::memberAccounts {

class MemberAccountsController;

// A ledger entry as a card: its day in a box, the amount with its method (or kind) and
// remarks, the credit or debit mark, the time it was written and "Modify"; over the top
// edge its type and, for a payment, "Print".
class MemberAccountsTab1Display : public pillCard::Row {
    Q_OBJECT
public:
    MemberAccountsTab1Display(MemberAccountsController &controller,
                              const models::member_transaction::MemberTransaction &entry, QWidget *parent = nullptr);

protected:
    void placePills() override;

private:
    QLabel *m_description = nullptr;
};

}  // namespace ferrowin::memberAccounts
