/*
 * Defines tables and readers for exercise entries, weekday plans and the plan record.
 */
#include "app/dataModels/purpose.h"

namespace ferrowin::models::purpose {

FERROWIN_RECORD_TABLE(ExercisePlan, FERROWIN_EXERCISE_ENTRY_FIELDS)
FERROWIN_RECORD_TABLE(WorkoutDay, FERROWIN_WORKOUT_DAY_FIELDS)
FERROWIN_RECORD_TABLE(Purpose, FERROWIN_PURPOSE_FIELDS)

}  // namespace ferrowin::models::purpose
