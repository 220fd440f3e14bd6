#include "app/dataModels/exercise.h"

namespace ferrowin::models::exercise {

FERROWIN_RECORD_TABLE(Exercise, FERROWIN_EXERCISE_FIELDS)

QList<Exercise> exerciseFromJson2(std::string_view json)
{
    return kit::listFromJson<Exercise>(json);
}

QList<Exercise> exerciseFromJson2(simdjson::dom::element docs)
{
    return kit::readList<Exercise>(docs);
}

}  // namespace ferrowin::models::exercise
