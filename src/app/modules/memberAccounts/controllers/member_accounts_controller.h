#pragma once

#include "app/dataModels/member_info.h"
#include "app/dataModels/member_transaction.h"
#include "app/lockedFiles/common_tabs_handler.h"
#include "platform/navigation/navigator.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberAccounts {

// One member's ledger, newest entry first, with the balance in the title; records
// payments, corrects entries and opens the receipts. Opened on top of a member list with
// "parentBase", "parentTab", "useProfileData" and optionally "rootController".
class MemberAccountsController final : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    using MemberInfo = models::member_info::MemberInfo;
    using MemberTransaction = models::member_transaction::MemberTransaction;

    static constexpr int kPageSize = 20;

    explicit MemberAccountsController(QObject *parent = nullptr);

    // The page's own route: the return road of the form and print pages.
    QString callBack = QStringLiteral("/member-accounts");
    // The skeleton shows until the balance request has ended.
    state::Observable<bool> isPageLoading{true};
    // Debits minus credits over every live entry, to three decimals.
    state::Observable<double> memberBalance{0.0};
    // The type of the entry in the open form: a new entry is always a credit.
    state::Observable<QString> selectedTransType{QStringLiteral("Credit")};
    ui::ScaffoldKey scaffoldKey;

    std::optional<MemberInfo> useProfileData;
    QString parentBase;
    int parentTab = 0;

    // The list controller that opened the page, while it lives; none when not given.
    MemberListController *rootController() const;

    // Reads every live entry of the member, not a page of them, for the balance.
    QCoro::Task<> fetchBalanceData();
    // The back arrow: the list that opened the page, on its tab.
    void goBack();
    // The print page for a payment's receipt.
    void openPrint(const MemberTransaction &entry);

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onReady() override;

private:
    const MemberTransaction *editedEntry() const;
    nav::RouteArguments parentArguments() const;

    QPointer<QObject> m_rootAlive;
    MemberListController *m_rootController = nullptr;
};

}  // namespace ferrowin::memberAccounts
