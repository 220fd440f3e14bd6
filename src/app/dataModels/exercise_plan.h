#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::exercise_plan {

// clang-format off
// One exercise of a plan. The plan form saves the first five keys; the server adds "_id".
#define FERROWIN_EXERCISE_ENTRY_FIELDS(F)                 \
    F(exerciseId, "exerciseId", kind::Text)               \
    F(exerciseSet, "exerciseSet", kind::Text)             \
    F(exerciseRep, "exerciseRep", kind::Text)             \
    F(exerciseTempo, "exerciseTempo", kind::Text)         \
    F(exerciseRest, "exerciseRest", kind::Text)           \
    F(id, "_id", kind::Text)

// A stored plan; a weekday of a purpose embeds a copy of one with the same keys, so the
// entry class is left to the owner.
#define FERROWIN_EXERCISE_PLAN_FIELDS_OF(F, Entry)                 \
    F(id, "_id", kind::Text)                                       \
    F(exercisePlanName, "exercisePlanName", kind::Text)            \
    F(profileImage, "profileImage", kind::Text)                    \
    F(exercisePlan, "exercisePlan", kind::ListOf<Entry>)           \
    F(status, "status", kind::Integer)                             \
    F(createdAt, "createdAt", kind::DateTime)                      \
    F(updatedAt, "updatedAt", kind::DateTime)

#define FERROWIN_EXERCISE_PLAN_FIELDS(F) FERROWIN_EXERCISE_PLAN_FIELDS_OF(F, ExercisePlanElement)
// clang-format on

class ExercisePlanElement final : public Record {
    FERROWIN_RECORD(ExercisePlanElement, FERROWIN_EXERCISE_ENTRY_FIELDS)
};

// A stored exercise plan with its exercises in order.
class ExercisePlan final : public Record {
    FERROWIN_RECORD(ExercisePlan, FERROWIN_EXERCISE_PLAN_FIELDS)
};

inline constexpr kit::ListConverter<ExercisePlan> exercisePlanFromJson{};

}  // namespace ferrowin::models::exercise_plan
