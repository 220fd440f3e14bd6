#pragma once

#include "app/lockedFiles/members/member_sub_page.h"

#include <utility>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberMeasurements {

// The body measures of the form after the date and the weight, (key, label) in the
// order the form shows and the save sends them.
inline const std::pair<const char *, const char *> kBodyMeasures[] = {
    {"measureHeight", "Height"},
    {"measureNeck", "Neck"},
    {"measureShoulder", "Shoulder"},
    {"measureChestExtended", "Chest Extended"},
    {"measureChestNormal", "Chest Normal"},
    {"measureForearms", "Forearms"},
    {"measureBiceps", "Biceps"},
    {"measureWrist", "Wrist"},
    {"measureUpperAbs", "Upper Abs"},
    {"measureLowerAbs", "Lower Abs"},
    {"measureWaist", "Waist"},
    {"measureHips", "Hips"},
    {"measureThigh", "Thigh"},
    {"measureCalves", "Calves"},
    {"measureAnkles", "Ankles"},
    {"measureBloodPressure", "Blood Pressure"},
    {"measureSugarLevel", "Sugar Level"},
    {"measureFat", "Fat"},
    {"measureBmi", "Bmi"},
    {"measureBmr", "Bmr"},
};

// One member's body-measurement entries, the latest measurement date first, with their
// form on the generic form page. Opened on top of a member list with "parentBase",
// "parentTab" and "useProfileData"; returns to the list.
class MemberMeasurementsController final : public MemberSubPageController {
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;

    explicit MemberMeasurementsController(QObject *parent = nullptr);

    // Reloads the list from its first page (nothing while it loads).
    void filterHelper();

    QWidget *tab1builder(QWidget *context, int index) override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onReady() override;
};

}  // namespace ferrowin::memberMeasurements
