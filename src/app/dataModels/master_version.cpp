/*
 * Expands the MasterVersion field table from the header's key list.
 */
#include "app/dataModels/master_version.h"

namespace ferrowin::models::master_version {

FERROWIN_RECORD_TABLE(MasterVersion, FERROWIN_MASTER_VERSION_FIELDS)

}  // namespace ferrowin::models::master_version
