#pragma once

#include "app/dataModels/exercise_plan.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::purpose {

// clang-format off
#define FERROWIN_WORKOUT_DAY_FIELDS(F) FERROWIN_EXERCISE_PLAN_FIELDS_OF(F, ExercisePlan)

// A member's plan also carries "memberId"; the record leaves it out on purpose (the plan
// screens filter and save by it themselves).
#define FERROWIN_PURPOSE_FIELDS(F)                                          \
    F(id, "_id", kind::Text)                                                \
    F(purposeName, "purposeName", kind::Text)                               \
    F(profileImage, "profileImage", kind::Text)                             \
    F(nutritionMonday, "nutritionMonday", kind::Text)                       \
    F(nutritionTuesday, "nutritionTuesday", kind::Text)                     \
    F(nutritionWednesday, "nutritionWednesday", kind::Text)                 \
    F(nutritionThursday, "nutritionThursday", kind::Text)                   \
    F(nutritionFriday, "nutritionFriday", kind::Text)                       \
    F(nutritionSaturday, "nutritionSaturday", kind::Text)                   \
    F(nutritionSunday, "nutritionSunday", kind::Text)                       \
    F(workoutMonday, "workoutMonday", kind::ListOf<WorkoutDay>)             \
    F(workoutTuesday, "workoutTuesday", kind::ListOf<WorkoutDay>)           \
    F(workoutWednesday, "workoutWednesday", kind::ListOf<WorkoutDay>)       \
    F(workoutThursday, "workoutThursday", kind::ListOf<WorkoutDay>)         \
    F(workoutFriday, "workoutFriday", kind::ListOf<WorkoutDay>)             \
    F(workoutSaturday, "workoutSaturday", kind::ListOf<WorkoutDay>)         \
    F(workoutSunday, "workoutSunday", kind::ListOf<WorkoutDay>)             \
    F(entryType, "entryType", kind::Text)                                   \
    F(status, "status", kind::Integer)                                      \
    F(createdAt, "createdAt", kind::DateTime)                               \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

// The exercise entry of a weekday's plan (not the stored plan of exercise_plan).
class ExercisePlan final : public Record {
    FERROWIN_RECORD(ExercisePlan, FERROWIN_EXERCISE_ENTRY_FIELDS)
};

// An exercise plan placed on a weekday, as the server embeds it.
class WorkoutDay final : public Record {
    FERROWIN_RECORD(WorkoutDay, FERROWIN_WORKOUT_DAY_FIELDS)
};

// A preset goal ("MASTER") or a member's workout or diet plan.
class Purpose final : public Record {
    FERROWIN_RECORD(Purpose, FERROWIN_PURPOSE_FIELDS)
};

inline constexpr kit::ListConverter<Purpose> purposeFromJson{};

}  // namespace ferrowin::models::purpose
