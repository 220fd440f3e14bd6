/*
 * Expands the field tables of both exercise-plan records: the entry, and the plan holding their
 * list.
 */
#include "app/dataModels/exercise_plan.h"

namespace ferrowin::models::exercise_plan {

FERROWIN_RECORD_TABLE(ExercisePlanElement, FERROWIN_EXERCISE_ENTRY_FIELDS)
FERROWIN_RECORD_TABLE(ExercisePlan, FERROWIN_EXERCISE_PLAN_FIELDS)

}  // namespace ferrowin::models::exercise_plan
