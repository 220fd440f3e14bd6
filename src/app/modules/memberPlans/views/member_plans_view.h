#pragma once

#include "app/lockedFiles/members/member_list_page.h"

namespace ferrowin::memberPlans {

class MemberPlansController;
class MemberNutritionController;
class MemberWorkoutController;

// The member's plans of one kind: the skeleton until the route's arguments are read, then
// the list of plans under the back arrow and the title, with "Add New".
class MemberPlansView : public MemberListPage {
    Q_OBJECT
protected:
    MemberPlansView(MemberPlansController &controller, const QString &objectName, const QString &accessibleName,
                    QWidget *parent);
};

class MemberWorkoutView final : public MemberPlansView {
    Q_OBJECT
public:
    explicit MemberWorkoutView(MemberWorkoutController &controller, QWidget *parent = nullptr);
};

class MemberNutritionView final : public MemberPlansView {
    Q_OBJECT
public:
    explicit MemberNutritionView(MemberNutritionController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberPlans
