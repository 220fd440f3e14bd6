/*
 * Builds a sold subscription from three pieces in a fixed order: the head list, a subsPackage
 * slot, then the tail list. Here subsPackage is Nested<SubsPackage>, where SubsPackage expands
 * FERROWIN_GYM_PACKAGES_FIELDS from gym_packages.h. member_and_subscriptions.h reuses the head and
 * tail around a Text subsPackage, so a key moved between the two lists shifts in both records.
 */
#pragma once

#include "app/dataModels/gym_packages.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::member_subscription {

// clang-format off
// A sold subscription's keys around "subsPackage": the member's own subscription list
// (Subscription) carries the same keys with the package as its identifier.
#define FERROWIN_SUBSCRIPTION_HEAD_FIELDS(F)           \
    F(id, "_id", kind::Text)                           \
    F(memberId, "memberId", kind::Text)                \
    F(subsRegFee, "subsRegFee", kind::Integer)

// All price and amount keys here are Real, whereas subsRegFee in the head is Integer.
// subsPaymentMethod is the only key of the tail wrapped in Nullable.
#define FERROWIN_SUBSCRIPTION_TAIL_FIELDS(F)                                  \
    F(subsBasicPrice, "subsBasicPrice", kind::Real)                           \
    F(subsGstPrice, "subsGstPrice", kind::Real)                               \
    F(subsNetPrice, "subsNetPrice", kind::Real)                               \
    F(subsDiscountPrice, "subsDiscountPrice", kind::Real)                     \
    F(subsNetPayable, "subsNetPayable", kind::Real)                           \
    F(subsPaidAmount, "subsPaidAmount", kind::Real)                           \
    F(subsBalanceAmount, "subsBalanceAmount", kind::Real)                     \
    F(subsPaymentMethod, "subsPaymentMethod", kind::Nullable<kind::Text>)     \
    F(subsActivation, "subsActivation", kind::DateTime)                       \
    F(subsExpiry, "subsExpiry", kind::DateTime)                               \
    F(isFreeze, "isFreeze", kind::Boolean)                                    \
    F(remarks, "remarks", kind::Text)                                         \
    F(transId, "transId", kind::Text)                                         \
    F(invNumberDisplay, "invNumberDisplay", kind::Text)                       \
    F(gstType, "gstType", kind::Text)                                         \
    F(status, "status", kind::Integer)                                        \
    F(createdAt, "createdAt", kind::DateTime)                                 \
    F(updatedAt, "updatedAt", kind::DateTime)

// Subscription in member_and_subscriptions.h keeps this head, package, tail order and adds
// creationDate after the tail.
#define FERROWIN_MEMBER_SUBSCRIPTION_FIELDS(F)                    \
    FERROWIN_SUBSCRIPTION_HEAD_FIELDS(F)                          \
    F(subsPackage, "subsPackage", kind::Nested<SubsPackage>)      \
    FERROWIN_SUBSCRIPTION_TAIL_FIELDS(F)
// clang-format on

// The package as the server embeds it in the subscription.
class SubsPackage final : public Record {
    // A class of its own, distinct from GymPackages, though its members carry the same names and
    // kinds.
    FERROWIN_RECORD(SubsPackage, FERROWIN_GYM_PACKAGES_FIELDS)
};

class MemberSubscription final : public Record {
    FERROWIN_RECORD(MemberSubscription, FERROWIN_MEMBER_SUBSCRIPTION_FIELDS)
};

inline constexpr kit::ListConverter<MemberSubscription> memberSubscriptionFromJson{};

}  // namespace ferrowin::models::member_subscription
