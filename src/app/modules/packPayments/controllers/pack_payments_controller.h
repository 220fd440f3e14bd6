#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::packPayments {

// The club's packages (tab 1, of one duration unit at a time) and payment methods
// (tab 2), with their forms on the generic form page. Every save, and every delete from
// the form page, refills GlobalController's master lists, so that the subscription,
// registration and ledger forms offer only what the club sells now.
class PackPaymentsController final : public state::Controller, public TabbedListController, public HandedState {
    Q_OBJECT
public:
    static constexpr int kPackagesPageSize = 1000;
    static constexpr int kMethodsPageSize = 1000;
    static inline const QString kDurationUnits[] = {QStringLiteral("Months"), QStringLiteral("Days")};

    explicit PackPaymentsController(GlobalController &global, QObject *parent = nullptr);

    // The screen's route, the base of its forms' "callBack".
    const QString callBack;
    // Opens the filter drawer.
    ui::ScaffoldKey scaffoldKey;

    // Retitles the package tab after GlobalController's duration-unit filter and reloads
    // it from its first page (nothing while it loads).
    void filterHelper();
    // The duration-unit filter in force.
    const state::Observable<QString> &chosenDurationUnit() const;
    // The filter drawer's choice; none (a cleared choice) counts as "Months".
    void chooseDurationUnit(const QString &unit);

    QWidget *tab1builder(QWidget *context, int index) override;
    QWidget *tab2builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    QCoro::Task<> fetchDataTab2() override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    void myFormTab2(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;
    QCoro::Task<> saveFormData2() override;

protected:
    void onInit() override;
    void onReady() override;

private:
    // Saves the tab's record with useData, then refills the master lists when the server
    // took it.
    QCoro::Task<> saveTab(int tab, nlohmann::ordered_json useData);
};

}  // namespace ferrowin::packPayments
