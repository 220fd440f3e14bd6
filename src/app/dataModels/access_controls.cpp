#include "app/dataModels/access_controls.h"

namespace ferrowin::models::access_controls {

FERROWIN_RECORD_TABLE(AccessControls, FERROWIN_ACCESS_CONTROLS_FIELDS)

QList<AccessControls> accessControlsFromJson(std::string_view json)
{
    return kit::listFromJson<AccessControls>(json);
}

QList<AccessControls> accessControlsFromJson(simdjson::dom::element docs)
{
    return kit::readList<AccessControls>(docs);
}

}  // namespace ferrowin::models::access_controls
