/*
 * Expands the GymPackages field table from the header's key list.
 */
#include "app/dataModels/gym_packages.h"

namespace ferrowin::models::gym_packages {

FERROWIN_RECORD_TABLE(GymPackages, FERROWIN_GYM_PACKAGES_FIELDS)

}  // namespace ferrowin::models::gym_packages
