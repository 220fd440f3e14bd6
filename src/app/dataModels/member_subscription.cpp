/*
 * Expands the tables of the sold subscription and of its embedded package, which reuses the
 * gym-package keys.
 */
#include "app/dataModels/member_subscription.h"

namespace ferrowin::models::member_subscription {

FERROWIN_RECORD_TABLE(SubsPackage, FERROWIN_GYM_PACKAGES_FIELDS)
FERROWIN_RECORD_TABLE(MemberSubscription, FERROWIN_MEMBER_SUBSCRIPTION_FIELDS)

}  // namespace ferrowin::models::member_subscription
