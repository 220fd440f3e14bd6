#include "app/dataModels/master_version.h"

namespace ferrowin::models::master_version {

FERROWIN_RECORD_TABLE(MasterVersion, FERROWIN_MASTER_VERSION_FIELDS)

MasterVersion masterVersionFromMap(std::string_view json)
{
    return kit::objectFromJson<MasterVersion>(json);
}

MasterVersion masterVersionFromMap(simdjson::dom::element data)
{
    return MasterVersion::fromMap(data);
}

}  // namespace ferrowin::models::master_version
