#include "app/dataModels/member_subscription.h"

namespace ferrowin::models::member_subscription {

FERROWIN_RECORD_TABLE(SubsPackage, FERROWIN_GYM_PACKAGES_FIELDS)
FERROWIN_RECORD_TABLE(MemberSubscription, FERROWIN_MEMBER_SUBSCRIPTION_FIELDS)

QList<MemberSubscription> memberSubscriptionFromJson(std::string_view json)
{
    return kit::listFromJson<MemberSubscription>(json);
}

QList<MemberSubscription> memberSubscriptionFromJson(simdjson::dom::element docs)
{
    return kit::readList<MemberSubscription>(docs);
}

}  // namespace ferrowin::models::member_subscription
