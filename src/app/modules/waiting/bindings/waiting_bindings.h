/*
 * Bindings for the two waiting pages: a platform lazy binding for the network-issue controller and
 * the app's lazy state binding for the update controller.
 */
#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/waiting/controllers/app_update_controller.h"
#include "app/modules/waiting/controllers/network_issue_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

class NetworkIssueBinding : public nav::LazyBinding<NetworkIssueController> {};
class AppUpdateBinding : public LazyStateBinding<AppUpdateController> {};

}  // namespace ferrowin
