#pragma once

#include "app/dataModels/member_transaction.h"
#include "app/dataModels/payment_methods.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/members/member_sub_page.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberAccounts {

// One member's ledger, newest entry first, with the balance in the title; records
// payments, corrects entries and opens the receipts. Opened on top of a member list with
// "parentBase", "parentTab", "useProfileData" and optionally "rootController".
class MemberAccountsController final : public MemberSubPageController, public HandedState {
    Q_OBJECT
public:
    using MemberTransaction = models::member_transaction::MemberTransaction;

    static constexpr int kPageSize = 20;

    explicit MemberAccountsController(GlobalController &global, QObject *parent = nullptr);

    // Debits minus credits over every live entry, to three decimals.
    state::Observable<double> memberBalance{0.0};
    // The type of the entry in the open form: a new entry is always a credit.
    state::Observable<QString> selectedTransType{QStringLiteral("Credit")};
    ui::ScaffoldKey scaffoldKey;

    // Reads every live entry of the member, not a page of them, for the balance; the
    // skeleton (isPageLoading) shows until it has ended.
    QCoro::Task<> fetchBalanceData();
    // The print page for a payment's receipt.
    void openPrint(const MemberTransaction &entry);

    // What the form offers: the club's payment methods, and the WhatsApp balance that a
    // payment's message needs.
    const QList<models::payment_methods::PaymentMethods> &paymentMethods() const;
    qint64 whatsAppBalance() const;

    QWidget *tab1builder(QWidget *context, int index) override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onReady() override;
};

}  // namespace ferrowin::memberAccounts
