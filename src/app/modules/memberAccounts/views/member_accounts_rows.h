#pragma once

#include "app/dataModels/member_transaction.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace ferrowin::memberAccounts {

class MemberAccountsController;

// A ledger entry as a card: its day in a box, the amount with its method (or kind) and
// remarks, the credit or debit mark, the time it was written and "Modify"; over the top
// edge its type and, for a payment, "Print".
class MemberAccountsTab1Display : public QWidget {
    Q_OBJECT
public:
    MemberAccountsTab1Display(MemberAccountsController &controller,
                              const models::member_transaction::MemberTransaction &entry, QWidget *parent = nullptr);

    QLabel *badge() const { return m_badge; }
    // None on a charge.
    QPushButton *printButton() const { return m_print; }
    QPushButton *modifyButton() const { return m_modify; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePills();

    QLabel *m_description = nullptr;
    QLabel *m_badge;
    QPushButton *m_print = nullptr;
    QPushButton *m_modify;
};

}  // namespace ferrowin::memberAccounts
