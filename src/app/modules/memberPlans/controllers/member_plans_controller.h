#pragma once

#include "app/dataModels/purpose.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/members/member_sub_page.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberPlans {

// What tells a member's workout plans from the member's diet charts: both are records of
// "Purpose", kept apart by their entry type, and differ only in what each weekday holds.
struct MemberPlanKind {
    QString route;             // the page's segment under a member list
    const char *entryType;     // in the list filter and in every save
    QString titleEnding;       // after the member's name
    const char *documentType;  // the print page's "selectedType"
    bool workout;              // a day is a set of exercise plans; otherwise a diet text
};

// One member's weekly plans of one kind, sorted by name, with their form on the generic
// form page; a new plan may start from one of the club's preset goals. Opened on top of a
// member list with "parentBase", "parentTab" and "useProfileData"; returns to the list.
class MemberPlansController : public MemberSubPageController, public HandedState {
    Q_OBJECT
public:
    using Purpose = models::purpose::Purpose;
    static constexpr int kPageSize = 1000;

    const MemberPlanKind kind;

    // The plan's document on the print page.
    void openPrint(const Purpose &plan);
    // The "Purpose Preset" choice of a new plan's form: the preset goal's name, picture
    // (when it has one) and weekdays replace what the form holds. "" does nothing.
    void choosePreset(const QString &goalId);

    QWidget *tab1builder(QWidget *context, int index) override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    MemberPlansController(MemberPlanKind planKind, GlobalController &global, QObject *parent);
    void onReady() override;
    // Only the plans of the page's kind.
    nlohmann::ordered_json listConditions() const override;
};

// The member's weekly workout plans: each day a set of the club's exercise plans.
class MemberWorkoutController final : public MemberPlansController {
    Q_OBJECT
public:
    explicit MemberWorkoutController(GlobalController &global, QObject *parent = nullptr);
};

// The member's weekly diet charts: each day a diet text.
class MemberNutritionController final : public MemberPlansController {
    Q_OBJECT
public:
    explicit MemberNutritionController(GlobalController &global, QObject *parent = nullptr);
};

}  // namespace ferrowin::memberPlans
