#pragma once

#include "app/dataModels/member_info.h"
#include "app/dataModels/member_subscription.h"
#include "app/lockedFiles/common_tabs_handler.h"
#include "app/modules/memberSubscription/controllers/subscription_pricing.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QDate>
#include <QPointer>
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
class MemberSubscriptionController final : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    using MemberInfo = models::member_info::MemberInfo;
    using MemberSubscription = models::member_subscription::MemberSubscription;

    static constexpr int kPageSize = 1000;
    // The stored amounts show first; the form computes them anew after this wait.
    static constexpr int kEditCalculationDelayMs = 600;

    explicit MemberSubscriptionController(QObject *parent = nullptr);

    // The page's own route: the return road of the form and print pages.
    QString callBack = QStringLiteral("/member-subscription");
    // Only the skeleton shows until the route's arguments have been read.
    state::Observable<bool> isPageLoading{true};
    ui::ScaffoldKey scaffoldKey;

    std::optional<MemberInfo> useProfileData;
    QString parentBase;
    int parentTab = 0;

    // The working values of the open form; every opening resets them.
    double packagePrice = 0;
    QString taxMode = kTaxNotApplicable;
    Pricing pricing;
    QString expiry;  // "yyyy-MM-dd"; "" until computed
    state::Observable<QString> renewalLine;

    // The list controller that opened the page, while it lives; none when not given.
    MemberListController *rootController() const;

    // Reloads the list from its first page (nothing while it loads).
    void filterHelper();
    // The back arrow: the list that opened the page, on its tab.
    void goBack();
    // The print page for one subscription's document.
    void openPrint(const MemberSubscription &subscription);

    // Recomputes the amounts and the expiry from the open form: nothing without a form,
    // without a chosen package, or when that package is not known.
    void initCalculation();
    // What the open form's inputs come to: nothing without a chosen, known package.
    std::optional<Pricing> pricingOf(const forms::Form &form) const;

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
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
    const MemberSubscription *editedSubscription() const;
    void resetWorkingValues();
    void showExpiry(QDate date);
    QCoro::Task<> saveSubscription(nlohmann::ordered_json body, bool isNew);

    QPointer<QObject> m_rootAlive;
    MemberListController *m_rootController = nullptr;
};

}  // namespace memberSubscription
}  // namespace ferrowin
