/*
 * Expands the MemberMeasurement field table from the header's key list.
 */
#include "app/dataModels/member_measurement.h"

namespace ferrowin::models::member_measurement {

FERROWIN_RECORD_TABLE(MemberMeasurement, FERROWIN_MEMBER_MEASUREMENT_FIELDS)

}  // namespace ferrowin::models::member_measurement
