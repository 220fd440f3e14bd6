/*
 * Expands the Exercise field table from the header's key list.
 */
#include "app/dataModels/exercise.h"

namespace ferrowin::models::exercise {

FERROWIN_RECORD_TABLE(Exercise, FERROWIN_EXERCISE_FIELDS)

}  // namespace ferrowin::models::exercise
