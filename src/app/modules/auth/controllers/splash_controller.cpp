#include "app/modules/auth/controllers/splash_controller.h"

#include "app/settings/build_settings.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/server/failure_road.h"
#include "app/routes/app_routes.h"
#include "app/theme/start_pages.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

namespace ferrowin {
void SplashController::onReady()
{
    async::spawn(initializeApp());
}

GlobalController &SplashController::global() const
{
    return state::Registry::instance().get<GlobalController>();
}

QCoro::Task<> SplashController::initializeApp()
{
    const async::Lifeline life(this);
    try {
        applyStoredTheme();
        _resetGlobalControllerState();
        co_await checkMyVersion();
    } catch (const ApiError &error) {
        if (life.gone())
            co_return;
        if (const std::optional<ClientError> &failure = error.clientError(); failure && !failure->hasResponse()) {
            if (failure->isNetworkIssue())
                stopReason.set(kServerDidNotAnswer);
            else if (failure->kind == ClientErrorKind::TooLarge)
                stopReason.set(kReplyTooLarge);
        }
        showReload.set(true);
    } catch (const std::exception &) {
        // A failed release request has shown its own banner already; the button is the
        // way on.
        if (!life.gone())
            showReload.set(true);
    }
}

void SplashController::_resetGlobalControllerState()
{
    GlobalController &shared = global();
    shared.selectedSideKey.set(QString());
    shared.syncDate.set(QString());
    shared.buttonState.set(ButtonState::Idle);
}

QCoro::Task<> SplashController::checkMyVersion()
{
    const async::Lifeline life(this);
    co_await _fetchAndSetSoftwareVersion();
    if (life.gone() || _handleVersionCheck())
        co_return;
    co_await _setupApplication();
}

QCoro::Task<> SplashController::_fetchAndSetSoftwareVersion()
{
    const async::Lifeline life(this);
    const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(
        QStringLiteral("common/getSoftwareVersion"), HttpVerb::Post, nlohmann::ordered_json::object(),
        {.useToken = false, .reloadOnFail = false});
    // A splash left while the release was asked for has nobody to go on for.
    if (life.gone())
        co_return;
    GlobalController &shared = global();
    shared.softwareVersionData = apiSingleJsonHelper(models::master_version::masterVersionFromMap, *reply);
    shared.packageInfo = settings::installedVersion();
}

bool SplashController::_needsForceUpdate(const QString &serverVersion, const QString &installedVersion,
                                         bool forceUpdate)
{
    return serverVersion != installedVersion && forceUpdate;
}

bool SplashController::_handleVersionCheck()
{
    const GlobalController &shared = global();
    if (!_needsForceUpdate(shared.softwareVersionData->softVersion(), *shared.packageInfo,
                           shared.softwareVersionData->forceUpdate()))
        return false;
    if (nav::Navigator *navigator = appNavigator())
        navigator->offAllNamed(Routes::APP_UPDATE);
    return true;
}

QCoro::Task<> SplashController::_setupApplication()
{
    _handleWarningMessages();
    co_await _handleNavigation();
}

void SplashController::_handleWarningMessages()
{
    GlobalController &shared = global();
    QList<QVariantMap> queue;
    if (const QString message = shared.softwareVersionData->specialMessage(); !message.isEmpty())
        queue.append({{QStringLiteral("message"), message}});
    shared.warningMessages.replace(std::move(queue));
}

QCoro::Task<> SplashController::_handleNavigation()
{
    if (!AuthHelper::isLoggedIn()) {
        replaceRoute(Routes::WALKTHROUGH);
        co_return;
    }
    AuthHelper::tokenAge();
    // A sign-out by age has left for the network-issue page, which restarts here and
    // then finds nobody signed in; a load without the token could only fail.
    if (!AuthHelper::isLoggedIn())
        co_return;

    const async::Lifeline life(this);
    const bool loaded = co_await global().fetchInitData();
    if (life.gone())
        co_return;
    if (!loaded) {
        // A failure that took the network-issue road has closed this page; any other
        // (a refusal, a reply that does not read) would leave it waiting for ever.
        if (!isClosed())
            showReload.set(true);
        co_return;
    }
    co_await services::Timers::delay(kHomePageDelay);
    // Leaving the splash meanwhile does not cancel the way to the home page.
    replaceRoute(Routes::DASHBOARD_HOME_PAGE);
}

}  // namespace ferrowin
