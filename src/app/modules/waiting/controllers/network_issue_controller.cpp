#include "app/modules/waiting/controllers/network_issue_controller.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/routes/app_routes.h"
#include "platform/services/timers.h"

namespace ferrowin {

void NetworkIssueController::onInit()
{
    // Opened with arguments, the page tells of a network issue unless they say otherwise.
    if (!arguments().isEmpty())
        isNetworkIssue = arguments().value(QStringLiteral("isNetworkIssue"), true).toBool();
}

void NetworkIssueController::onReady()
{
    // Not cancelled: the restart replaces the page stack, which ends this page.
    services::Timers::singleShot(isNetworkIssue ? kNetworkIssueRestartDelay : kRestartDelay, nullptr, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->offAllNamed(Routes::SPLASH);
    });
}

}  // namespace ferrowin
