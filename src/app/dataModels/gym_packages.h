/*
 * Declares GymPackages over a twelve-key list. packagePrice is Real and packageDuration is
 * Integer, while packageGst is Text like the other descriptive keys, and createdAt and updatedAt
 * are DateTime. The class and gym_packages.cpp expand the same list.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::gym_packages {

// A package as sold; the package snapshot inside a member subscription has the same keys.
// clang-format off
#define FERROWIN_GYM_PACKAGES_FIELDS(F)                       \
    F(id, "_id", kind::Text)                                  \
    F(packageName, "packageName", kind::Text)                 \
    F(packageDetails, "packageDetails", kind::Text)           \
    F(packageDurationUnit, "packageDurationUnit", kind::Text) \
    F(packageDuration, "packageDuration", kind::Integer)      \
    F(packagePrice, "packagePrice", kind::Real)               \
    F(packageGst, "packageGst", kind::Text)                   \
    F(profileImage, "profileImage", kind::Text)               \
    F(hsn, "hsn", kind::Text)                                 \
    F(status, "status", kind::Integer)                        \
    F(createdAt, "createdAt", kind::DateTime)                 \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class GymPackages final : public Record {
    // SubsPackage in member_subscription.h expands this same list, so changing a key here also
    // changes the package embedded in a subscription.
    FERROWIN_RECORD(GymPackages, FERROWIN_GYM_PACKAGES_FIELDS)
};

inline constexpr kit::ListConverter<GymPackages> gymPackagesFromJson{};

}  // namespace ferrowin::models::gym_packages
