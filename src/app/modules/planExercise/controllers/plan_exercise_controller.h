#pragma once

#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::planExercise {

// The club's exercise plans (tab 1) and its exercise library (tab 2), with their forms on
// the generic form page. The plan form offers every exercise of the library, not only
// the rows the Exercises tab shows, and its save keeps what it did not show: a trainer's
// plan loses an entry only when its box is unticked.
class PlanExerciseController final : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;

    explicit PlanExerciseController(QObject *parent = nullptr);

    // The screen's route, the base of its forms' "callBack".
    const QString callBack;
    ui::ScaffoldKey scaffoldKey;
    // The whole screen shows the skeleton until the exercises are in and the plans asked for.
    state::Observable<bool> isPageLoading{true};

    QWidget *tab1builder(QWidget *context, int index) override;
    QWidget *tab2builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    QCoro::Task<> fetchDataTab2() override;
    // Opens once the whole exercise library is at hand; nothing opens when it cannot be had.
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    void myFormTab2(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;
    QCoro::Task<> saveFormData2() override;

protected:
    void onInit() override;
    void onReady() override;

private:
    using Exercise = models::exercise::Exercise;
    using ExercisePlan = models::exercise_plan::ExercisePlan;

    QCoro::Task<> firstLoad();
    // Every live exercise in name order: the Exercises tab's rows when they are the whole
    // library, otherwise every page asked for afresh.
    QCoro::Task<std::optional<RecordList>> wholeLibrary();
    QCoro::Task<> openPlanForm(FormMode formMode, QString editReference, std::shared_ptr<const ExercisePlan> plan);

    // What the open plan form was built from, read again by its save.
    RecordList m_formExercises;
    std::shared_ptr<const ExercisePlan> m_formPlan;
    bool m_isOpeningPlanForm = false;
};

}  // namespace ferrowin::planExercise
