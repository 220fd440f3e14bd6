#include "app/dataModels/member_measurement.h"

namespace ferrowin::models::member_measurement {

FERROWIN_RECORD_TABLE(MemberMeasurement, FERROWIN_MEMBER_MEASUREMENT_FIELDS)

QList<MemberMeasurement> memberMeasurementFromJson(std::string_view json)
{
    return kit::listFromJson<MemberMeasurement>(json);
}

QList<MemberMeasurement> memberMeasurementFromJson(simdjson::dom::element docs)
{
    return kit::readList<MemberMeasurement>(docs);
}

}  // namespace ferrowin::models::member_measurement
