/*
 * Loads the home page's day figures from the dashboard-data endpoint as soon as the controller is
 * initialised. It hands through the member counts and the WhatsApp balance, which live on the
 * global controller. Each load, whether or not it succeeded, ends the same way. It switches the
 * shell to its first main tab, clears both busy flags and refreshes the business details. Five
 * seconds later it fetches the totals on the global controller.
 */
#include "app/modules/homePage/controllers/home_page_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_utils.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <chrono>

namespace ferrowin::homePage {
namespace {

using namespace std::chrono_literals;

constexpr auto kCountsDelay = 5s;

}  // namespace

HomePageController::HomePageController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{}

void HomePageController::onInit()
{
    async::spawn(fetchDataTab1());
}

// Returned by reference, so a view connected to the result follows the application's value
// directly.
const state::Observable<QString> &HomePageController::activeSubsCount() const
{
    return global().activeSubsCount;
}

const state::Observable<QString> &HomePageController::expiringSubsCount() const
{
    return global().expiringSubsCount;
}

const state::Observable<QString> &HomePageController::expiredSubsCount() const
{
    return global().expiredSubsCount;
}

const state::Observable<QString> &HomePageController::nonActiveSubsCount() const
{
    return global().nonActiveSubsCount;
}

const state::Observable<qint64> &HomePageController::whatsAppBalance() const
{
    return global().whatsAppBalance;
}

QCoro::Task<> HomePageController::fetchDataTab1()
{
    // The lifeline tells whether this controller was destroyed while the request was pending; once
    // it is gone, nothing below may touch its members.
    const async::Lifeline life(this);
    isLoading.set(true);
    const auto reply = co_await tryJsonApi(QStringLiteral("custom/dashboardData"), HttpVerb::Post,
                                           nlohmann::ordered_json::object(), {.reloadOnFail = false});
    if (life.gone())
        co_return;
    if (reply) {
        try {
            // A reply that fails to parse keeps the previous figures, if any, because
            // dashboardData is assigned only when the helper returns.
            dashboardData = apiSingleJsonHelper(models::dashboard_data::dashboardDataFromJson, **reply);
        } catch (const std::exception &error) {
            // The client reported the request; a reply that does not read is reported here.
            services::CrashReporter::instance().captureException(error, QStringLiteral("dashboard_data"));
        }
    }
    // With no dashboard shell registered, the tab switch is skipped.
    if (DashboardContract *shell = state::Registry::instance().find<DashboardContract>())
        shell->selectMainTab(0);
    isLoading.set(false);
    // Taken as a pointer so that the timer's lambda can keep it after this coroutine has finished.
    GlobalController *global = &this->global();
    global->isSubmitting.set(false);
    async::spawn(global->fetchBusinessDetails(QStringLiteral("home")));
    // The counts belong to the application, not to this page: they come even when the
    // page has been left meanwhile.
    services::Timers::singleShot(kCountsDelay, global, [global] { async::spawn(global->fetchTotals()); });
}

}  // namespace ferrowin::homePage
