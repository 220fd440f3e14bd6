#include "app/dataModels/business_info.h"

namespace ferrowin::models::business_info {

FERROWIN_RECORD_TABLE(BusinessInfo, FERROWIN_BUSINESS_INFO_FIELDS)

BusinessInfo businessInfoFromJson(std::string_view json)
{
    return kit::objectFromJson<BusinessInfo>(json);
}

BusinessInfo businessInfoFromJson(simdjson::dom::element data)
{
    return BusinessInfo::fromJson(data);
}

}  // namespace ferrowin::models::business_info
