#pragma once

#include "app/dataModels/business_info.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/member_subscription.h"
#include "app/dataModels/payment_methods.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/members/member_sub_page.h"
#include "app/modules/memberSubscription/controllers/subscription_pricing.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin {
namespace forms {
class Form;
}

namespace memberSubscription {

// One member's subscriptions, the latest expiry first, and the form that sells a package
// or changes a stored subscription. Opened on top of a member list with "parentBase",
// "parentTab", "useProfileData" and optionally "rootController"; returns to the list.
class MemberSubscriptionController final : public MemberSubPageController, public HandedState {
    Q_OBJECT
public:
    using MemberSubscription = models::member_subscription::MemberSubscription;

    static constexpr int kPageSize = 1000;
    // The stored amounts show first; the form computes them anew after this wait.
    static constexpr int kEditCalculationDelayMs = 600;

    explicit MemberSubscriptionController(GlobalController &global, QObject *parent = nullptr);

    ui::ScaffoldKey scaffoldKey;

    // The working values of the open form; every opening resets them.
    double packagePrice = 0;
    QString taxMode = kTaxNotApplicable;
    Pricing pricing;
    QString expiry;  // "yyyy-MM-dd"; "" until computed
    state::Observable<QString> renewalLine;

    // Reloads the list from its first page (nothing while it loads).
    void filterHelper();
    // The print page for one subscription's document.
    void openPrint(const MemberSubscription &subscription);

    // Recomputes the amounts and the expiry from the open form: nothing without a form,
    // without a chosen package, or when that package is not known.
    void initCalculation();
    // What the open form's inputs come to: nothing without a chosen, known package.
    std::optional<Pricing> pricingOf(const forms::Form &form) const;

    // What the form offers of the club's records: the cached packages, also as the
    // package box's items, the payment methods, the business record (none before it was
    // read), and the WhatsApp balance that a subscription's message needs.
    const QList<models::gym_packages::GymPackages> &gymPackages() const;
    QList<SearchableDropDown> packageSearchItems() const;
    const QList<models::payment_methods::PaymentMethods> &paymentMethods() const;
    const std::optional<models::business_info::BusinessInfo> &businessInfo() const;
    qint64 whatsAppBalance() const;

    QWidget *tab1builder(QWidget *context, int index) override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onReady() override;

private:
    struct ChosenPackage {
        QString id;
        QString name;
        double price = 0;
        QString taxMode;
        int duration = 0;
        QString unit;
    };
    // The package of the form's "subsPackage": the cached one, or the snapshot of the
    // subscription being edited when the club no longer sells it.
    std::optional<ChosenPackage> chosenPackage(const forms::Form &form) const;
    std::shared_ptr<const MemberSubscription> editedSubscription() const;
    void resetWorkingValues();
    void showExpiry(QDate date);
    QCoro::Task<> saveSubscription(nlohmann::ordered_json body);
};

}  // namespace memberSubscription
}  // namespace ferrowin
