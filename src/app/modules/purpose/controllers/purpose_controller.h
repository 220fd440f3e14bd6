#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/ui/scaffold.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin::purpose {

// The club's preset goals: weekly programmes of exercise plans and diet texts that a
// member's own plans can start from. Searched by name, with their form on the generic
// form page; every save refills GlobalController's master lists, so that the member
// forms offer the goal at once.
class PurposeController final : public state::Controller, public TabbedListController, public HandedState {
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;

    explicit PurposeController(GlobalController &global, QObject *parent = nullptr);

    // The screen's route, the base of its form's "callBack".
    const QString callBack;
    ui::ScaffoldKey scaffoldKey;

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onInit() override;
    void onReady() override;
};

}  // namespace ferrowin::purpose
