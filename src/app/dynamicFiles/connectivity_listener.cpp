/*
 * Feeds the network state into the global controller. onReady subscribes to the connectivity
 * monitor one second after the controller is ready, and onClose drops that subscription. Each
 * result list goes through _updateConnectionStatus, which sets connectionStatus to 1 or 0 and
 * drives the network banners. An offline state brings the banner only when it is not the first
 * event and still holds three seconds later. checkMyConnect is the banner's retry: it asks the
 * monitor directly and feeds the answer through the same path.
 */
#include "app/dynamicFiles/global_controller.h"

#include "app/lockedFiles/widgets/banners.h"
#include "platform/services/connectivity.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/timers.h"

#include <chrono>

namespace ferrowin {
namespace {

using namespace std::chrono_literals;
using services::ConnectionKind;

constexpr auto kListenerStart = 1s;
constexpr auto kOfflineBannerDelay = 3s;

}  // namespace

void GlobalController::onReady()
{
    services::Timers::singleShot(kListenerStart, this, [this] {
        _connectivitySubscription = services::connectivityMonitor().listen(
            [this](const services::ConnectionKinds &results) { _updateConnectionStatus(results); });
    });
}

void GlobalController::onClose()
{
    _connectivitySubscription.reset();
}

void GlobalController::_updateConnectionStatus(const QList<ConnectionKind> &results)
{
    // The count numbers each event, starting at 1, so that a delayed banner can tell whether a
    // newer event has arrived since.
    ++connectivityEventCount;
    NetworkBannerPresenter *banners = networkBanners();
    // Every event first clears any banner shown; the branches below may show a new one.
    if (banners)
        banners->hideBanner();
    // A list without kinds names no connection.
    const ConnectionKind kind = results.isEmpty() ? ConnectionKind::None : results.first();
    if (services::isOnlineKind(kind)) {
        connectionStatus.set(1);
    } else if (kind == ConnectionKind::None) {
        connectionStatus.set(0);
        // The first event is the state at start: a client started offline shows its
        // offline views, not a banner.
        if (connectivityEventCount > 1) {
            // Only an offline state that lasted brings the banner: a later event (the
            // network back, or a flap that has its own timer) makes this one stale.
            const qint64 event = connectivityEventCount;
            services::Timers::singleShot(kOfflineBannerDelay, this, [this, event] {
                // Example: event 2 reports no connection and event 3 reports the network back
                // within three seconds. Event 2's timer finds the count at 3 and returns, so no
                // banner shows.
                if (event != connectivityEventCount || connectionStatus.get() != 0)
                    return;
                if (NetworkBannerPresenter *shown = networkBanners())
                    shown->showOffline([this] { checkMyConnect(); });
            });
        }
    } else {
        // A kind that is neither online nor None shows a notice and is reported as a warning,
        // while connectionStatus keeps its last value.
        if (banners)
            banners->showNotice(QStringLiteral("Network Error"), QStringLiteral("Failed to get Network Status"));
        services::CrashReporter::Capture capture;
        capture.level = QStringLiteral("warning");
        capture.errorType = QStringLiteral("ConnectivityWarning");
        capture.errorText = QStringLiteral("Unknown connectivity result: ") + services::connectionKindName(kind);
        services::CrashReporter::instance().capture(std::move(capture));
    }
}

void GlobalController::checkMyConnect()
{
    services::ConnectionKinds kinds;
    try {
        // A failed check is only reported; the status and the banners stay as they were.
        kinds = services::connectivityMonitor().checkConnectivity();
    } catch (const services::ConnectivityError &error) {
        services::CrashReporter::Capture capture;
        capture.errorType = QStringLiteral("ConnectivityError");
        capture.errorText = QString::fromUtf8(error.what());
        capture.tags[QStringLiteral("section")] = QStringLiteral("connectivity_check");
        services::CrashReporter::instance().capture(std::move(capture));
        return;
    }
    // A manual check counts as an event like any other, so it also clears the banner and can start
    // a new delayed one.
    _updateConnectionStatus(kinds);
}

}  // namespace ferrowin
