/*
 * Expands the record-table macro for AccessControls from the header's field list.
 */
#include "app/dataModels/access_controls.h"

namespace ferrowin::models::access_controls {

FERROWIN_RECORD_TABLE(AccessControls, FERROWIN_ACCESS_CONTROLS_FIELDS)

}  // namespace ferrowin::models::access_controls
