#include "app/dataModels/exercise_plan.h"

namespace ferrowin::models::exercise_plan {

FERROWIN_RECORD_TABLE(ExercisePlanElement, FERROWIN_EXERCISE_ENTRY_FIELDS)
FERROWIN_RECORD_TABLE(ExercisePlan, FERROWIN_EXERCISE_PLAN_FIELDS)

QList<ExercisePlan> exercisePlanFromJson(std::string_view json)
{
    return kit::listFromJson<ExercisePlan>(json);
}

QList<ExercisePlan> exercisePlanFromJson(simdjson::dom::element docs)
{
    return kit::readList<ExercisePlan>(docs);
}

}  // namespace ferrowin::models::exercise_plan
