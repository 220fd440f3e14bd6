#pragma once

#include <QWidget>

class QStackedLayout;
class QToolButton;

namespace ferrowin {

class SinglePageDisplayArea;

namespace memberAccounts {

class MemberAccountsController;

// One member's ledger: only the skeleton until the balance request has ended, then the
// back arrow and the title with the balance over the list, with the floating "Add New"
// button, drawn as a placeholder while the list loads.
class MemberAccountsView : public QWidget {
    Q_OBJECT
public:
    explicit MemberAccountsView(MemberAccountsController &controller, QWidget *parent = nullptr);

    QToolButton *addNewButton() const { return m_addNew; }
    SinglePageDisplayArea *listArea() const { return m_list; }

private:
    void showPage();

    MemberAccountsController &m_controller;
    QStackedLayout *m_stack;
    QWidget *m_body = nullptr;
    SinglePageDisplayArea *m_list = nullptr;
    QToolButton *m_addNew = nullptr;
};

}  // namespace memberAccounts
}  // namespace ferrowin
