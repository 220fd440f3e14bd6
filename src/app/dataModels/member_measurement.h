/*
 * Declares one measurement record of a member, tied to the member by memberId and dated by
 * measureDate. The twenty-two keys from measureWeight to measureMedical are all kind::Text, so a
 * value such as "72.5" stays a string. Any sum, comparison or derived figure needs its own parse
 * and must cope with text that is not a number. The class and member_measurement.cpp expand the
 * same list.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::member_measurement {

// clang-format off
// The measures are texts as the trainer typed them: no unit, no number check.
#define FERROWIN_MEMBER_MEASUREMENT_FIELDS(F)                         \
    F(id, "_id", kind::Text)                                          \
    F(memberId, "memberId", kind::Text)                               \
    F(measureDate, "measureDate", kind::DateTime)                     \
    F(measureWeight, "measureWeight", kind::Text)                     \
    F(measureHeight, "measureHeight", kind::Text)                     \
    F(measureNeck, "measureNeck", kind::Text)                         \
    F(measureShoulder, "measureShoulder", kind::Text)                 \
    F(measureChestExtended, "measureChestExtended", kind::Text)       \
    F(measureChestNormal, "measureChestNormal", kind::Text)           \
    F(measureForearms, "measureForearms", kind::Text)                 \
    F(measureBiceps, "measureBiceps", kind::Text)                     \
    F(measureWrist, "measureWrist", kind::Text)                       \
    F(measureUpperAbs, "measureUpperAbs", kind::Text)                 \
    F(measureLowerAbs, "measureLowerAbs", kind::Text)                 \
    F(measureWaist, "measureWaist", kind::Text)                       \
    F(measureHips, "measureHips", kind::Text)                         \
    F(measureThigh, "measureThigh", kind::Text)                       \
    F(measureCalves, "measureCalves", kind::Text)                     \
    F(measureAnkles, "measureAnkles", kind::Text)                     \
    F(measureBloodPressure, "measureBloodPressure", kind::Text)       \
    F(measureSugarLevel, "measureSugarLevel", kind::Text)             \
    F(measureFat, "measureFat", kind::Text)                           \
    F(measureBmi, "measureBmi", kind::Text)                           \
    F(measureBmr, "measureBmr", kind::Text)                           \
    F(measureMedical, "measureMedical", kind::Text)                   \
    F(profileImage, "profileImage", kind::Text)                       \
    F(status, "status", kind::Integer)                                \
    F(createdAt, "createdAt", kind::DateTime)                         \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class MemberMeasurement final : public Record {
    // Changing the kind of a measure here changes it in both this class and the table in
    // member_measurement.cpp, since both take FERROWIN_MEMBER_MEASUREMENT_FIELDS.
    FERROWIN_RECORD(MemberMeasurement, FERROWIN_MEMBER_MEASUREMENT_FIELDS)
};

// An inline constexpr variable, so every file that includes this header refers to the one object.
inline constexpr kit::ListConverter<MemberMeasurement> memberMeasurementFromJson{};

}  // namespace ferrowin::models::member_measurement
