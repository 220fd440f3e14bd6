#pragma once

#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"

#include <QWidget>

namespace ferrowin::ui {
class FitTextLabel;
}

namespace ferrowin::planExercise {

class PlanExerciseController;

// An exercise's name as its row and its plan form block show it: bold, 16 pixels, one
// line cut with an ellipsis rather than shrunk, so that every name has the same size.
ui::FitTextLabel *exerciseNameLabel(const QString &name, const QString &objectName, QWidget *parent);

// A plan in the list: its picture (or initials), name, the number of its exercises and
// the edit button that opens its form. Tapping the card itself does nothing.
class PlanExerciseTab1Display : public QWidget {
    Q_OBJECT
public:
    PlanExerciseTab1Display(PlanExerciseController &controller, const models::exercise_plan::ExercisePlan &plan,
                            QWidget *parent = nullptr);
};

// An exercise in the list: its picture (or initials), name, description and the edit
// button.
class PlanExerciseTab2Display : public QWidget {
    Q_OBJECT
public:
    PlanExerciseTab2Display(PlanExerciseController &controller, const models::exercise::Exercise &exercise,
                            QWidget *parent = nullptr);
};

}  // namespace ferrowin::planExercise
