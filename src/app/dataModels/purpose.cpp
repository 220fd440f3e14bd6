#include "app/dataModels/purpose.h"

namespace ferrowin::models::purpose {

FERROWIN_RECORD_TABLE(ExercisePlan, FERROWIN_EXERCISE_ENTRY_FIELDS)
FERROWIN_RECORD_TABLE(WorkoutDay, FERROWIN_WORKOUT_DAY_FIELDS)
FERROWIN_RECORD_TABLE(Purpose, FERROWIN_PURPOSE_FIELDS)

QList<Purpose> purposeFromJson(std::string_view json)
{
    return kit::listFromJson<Purpose>(json);
}

QList<Purpose> purposeFromJson(simdjson::dom::element docs)
{
    return kit::readList<Purpose>(docs);
}

}  // namespace ferrowin::models::purpose
