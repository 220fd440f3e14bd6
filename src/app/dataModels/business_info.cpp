/*
 * Expands the record-table macro for BusinessInfo from the header's field list.
 */
#include "app/dataModels/business_info.h"

namespace ferrowin::models::business_info {

FERROWIN_RECORD_TABLE(BusinessInfo, FERROWIN_BUSINESS_INFO_FIELDS)

}  // namespace ferrowin::models::business_info
