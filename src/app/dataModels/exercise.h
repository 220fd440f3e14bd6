/*
 * Declares the Exercise record from one X-macro list. Each F entry pairs a member name, a JSON key
 * and a kind, with "_id" read into id. The class hands the list to FERROWIN_RECORD and
 * exercise.cpp hands the same list to FERROWIN_RECORD_TABLE, so both expand from the same seven
 * keys.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::exercise {

// clang-format off
#define FERROWIN_EXERCISE_FIELDS(F)                           \
    F(id, "_id", kind::Text)                                  \
    F(exerciseName, "exerciseName", kind::Text)               \
    F(exerciseDescription, "exerciseDescription", kind::Text) \
    F(profileImage, "profileImage", kind::Text)               \
    F(status, "status", kind::Integer)                        \
    F(createdAt, "createdAt", kind::DateTime)                 \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class Exercise final : public Record {
    FERROWIN_RECORD(Exercise, FERROWIN_EXERCISE_FIELDS)
};

inline constexpr kit::ListConverter<Exercise> exerciseFromJson2{};

}  // namespace ferrowin::models::exercise
