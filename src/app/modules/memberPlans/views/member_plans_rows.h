#pragma once

#include "app/dataModels/purpose.h"

#include <QWidget>

class QPushButton;

namespace ferrowin::memberPlans {

class MemberPlansController;

// One plan: its picture or initials, its name, the day it was made (from its id) and the
// "Print & Share" button, with the edit button at the end. A tap on the row does nothing.
class MemberPlansTab1Display : public QWidget {
    Q_OBJECT
public:
    QPushButton *printButton() const { return m_print; }

protected:
    MemberPlansTab1Display(MemberPlansController &controller, const models::purpose::Purpose &plan, QWidget *parent);

private:
    QPushButton *m_print;
};

// A workout plan's row.
class MemberWorkoutTab1Display final : public MemberPlansTab1Display {
    Q_OBJECT
public:
    MemberWorkoutTab1Display(MemberPlansController &controller, const models::purpose::Purpose &plan,
                             QWidget *parent = nullptr)
        : MemberPlansTab1Display(controller, plan, parent)
    {}
};

// A diet chart's row.
class MemberNutritionTab1Display final : public MemberPlansTab1Display {
    Q_OBJECT
public:
    MemberNutritionTab1Display(MemberPlansController &controller, const models::purpose::Purpose &plan,
                               QWidget *parent = nullptr)
        : MemberPlansTab1Display(controller, plan, parent)
    {}
};

}  // namespace ferrowin::memberPlans
