/*
 * Expands the field tables of the status-list row and of the Subscription entries it lists.
 */
#include "app/dataModels/member_and_subscriptions.h"

namespace ferrowin::models::member_and_subscriptions {

FERROWIN_RECORD_TABLE(Subscription, FERROWIN_SUBSCRIPTION_FIELDS)
FERROWIN_RECORD_TABLE(MemberAndSubscriptions, FERROWIN_MEMBER_AND_SUBSCRIPTIONS_FIELDS)

}  // namespace ferrowin::models::member_and_subscriptions
