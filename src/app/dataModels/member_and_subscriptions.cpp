#include "app/dataModels/member_and_subscriptions.h"

namespace ferrowin::models::member_and_subscriptions {

FERROWIN_RECORD_TABLE(Subscription, FERROWIN_SUBSCRIPTION_FIELDS)
FERROWIN_RECORD_TABLE(MemberAndSubscriptions, FERROWIN_MEMBER_AND_SUBSCRIPTIONS_FIELDS)

QList<MemberAndSubscriptions> memberAndSubscriptionsFromJson(std::string_view json)
{
    return kit::listFromJson<MemberAndSubscriptions>(json);
}

QList<MemberAndSubscriptions> memberAndSubscriptionsFromJson(simdjson::dom::element docs)
{
    return kit::readList<MemberAndSubscriptions>(docs);
}

}  // namespace ferrowin::models::member_and_subscriptions
