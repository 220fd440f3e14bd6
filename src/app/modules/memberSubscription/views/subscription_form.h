#pragma once

#include "app/dataModels/member_subscription.h"

#include <optional>
#include <vector>

namespace ferrowin {
namespace ui {
class GridCell;
}

namespace memberSubscription {

class MemberSubscriptionController;

// The fields of the subscription form in their order: a new sale without `edited`, a
// change of that stored subscription with it. The inputs that move the price or the
// expiry recompute them through the controller; the amounts the front desk types are
// checked against what they come to.
std::vector<ui::GridCell *>
subscriptionFormCells(MemberSubscriptionController &controller,
                      const std::optional<models::member_subscription::MemberSubscription> &edited);

}  // namespace memberSubscription
}  // namespace ferrowin
