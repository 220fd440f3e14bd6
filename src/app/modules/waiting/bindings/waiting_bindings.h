#pragma once

#include "app/modules/waiting/controllers/app_update_controller.h"
#include "app/modules/waiting/controllers/network_issue_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class NetworkIssueBinding : public nav::LazyBinding<NetworkIssueController> {};
class AppUpdateBinding : public nav::LazyBinding<AppUpdateController> {};
class NotFoundBinding : public nav::LazyBinding<NotFoundController> {};

}  // namespace ferrowin
