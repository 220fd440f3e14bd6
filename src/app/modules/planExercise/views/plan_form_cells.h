#pragma once

#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"

#include <vector>

namespace ferrowin::ui {
class GridCell;
}

namespace ferrowin::planExercise {

// The block of one exercise in the plan form: the tick box named after the exercise's
// "_id" with its name beside it, then "Set", "Rep", "Tempo" and "Rest" (named "set",
// "rep", "tempo" and "rest" followed by the id) four to a row on a wide window. entry is
// the plan's entry of that exercise, or nullptr for an empty, unticked block.
void appendExerciseBlock(std::vector<ui::GridCell *> &cells, const models::exercise::Exercise &exercise,
                         const models::exercise_plan::ExercisePlanElement *entry);

}  // namespace ferrowin::planExercise
