#include "app/dataModels/gym_packages.h"

namespace ferrowin::models::gym_packages {

FERROWIN_RECORD_TABLE(GymPackages, FERROWIN_GYM_PACKAGES_FIELDS)

QList<GymPackages> gymPackagesFromJson(std::string_view json)
{
    return kit::listFromJson<GymPackages>(json);
}

QList<GymPackages> gymPackagesFromJson(simdjson::dom::element docs)
{
    return kit::readList<GymPackages>(docs);
}

}  // namespace ferrowin::models::gym_packages
