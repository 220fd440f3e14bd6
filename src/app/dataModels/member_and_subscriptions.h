#pragma once

#include "app/dataModels/member_info.h"
#include "app/dataModels/member_subscription.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::member_and_subscriptions {

// clang-format off
#define FERROWIN_SUBSCRIPTION_FIELDS(F)                    \
    FERROWIN_SUBSCRIPTION_HEAD_FIELDS(F)                   \
    F(subsPackage, "subsPackage", kind::Text)              \
    FERROWIN_SUBSCRIPTION_TAIL_FIELDS(F)                   \
    F(creationDate, "creationDate", kind::Date)

#define FERROWIN_MEMBER_AND_SUBSCRIPTIONS_FIELDS(F)                       \
    F(id, "_id", kind::Text)                                              \
    F(memberContact, "memberContact", kind::Text)                         \
    F(status, "status", kind::Integer)                                    \
    F(anniversaryWished, "anniversaryWished", kind::Boolean)              \
    F(birthdayWished, "birthdayWished", kind::Boolean)                    \
    F(createdAt, "createdAt", kind::DateTime)                             \
    FERROWIN_MEMBER_INFO_TAIL_FIELDS(F)                                   \
    F(subscriptions, "subscriptions", kind::ListOf<Subscription>)         \
    F(isFreeze, "isFreeze", kind::Boolean)                                \
    F(totalDebit, "totalDebit", kind::Real)                               \
    F(totalCredit, "totalCredit", kind::Real)
// clang-format on

// One subscription of a status-list row; the package is named by its identifier.
class Subscription final : public Record {
    FERROWIN_RECORD(Subscription, FERROWIN_SUBSCRIPTION_FIELDS)
};

// One row of the membership status lists: the member with its subscriptions and the
// totals of its ledger. Its written map reads as a MemberInfo.
class MemberAndSubscriptions final : public Record {
    FERROWIN_RECORD(MemberAndSubscriptions, FERROWIN_MEMBER_AND_SUBSCRIPTIONS_FIELDS)
};

inline constexpr kit::ListConverter<MemberAndSubscriptions> memberAndSubscriptionsFromJson{};

}  // namespace ferrowin::models::member_and_subscriptions
