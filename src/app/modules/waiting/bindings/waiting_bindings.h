#pragma once

#include "app/modules/waiting/controllers/network_issue_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class NetworkIssueBinding : public nav::LazyBinding<NetworkIssueController> {};

}  // namespace ferrowin
