/*
 * Fetches the home page's four member counts and keeps repeated or stale fetches from touching
 * them. fetchTotals runs _fetchMemberCounts only while isCountsBusy is clear, and holds it set
 * until 120 s after the requests finished. forgetSignedInFigures bumps _countsSignIn, clears the
 * flag and resets the counts to "...", so that any reply or timer carrying an earlier sign-in
 * number changes nothing.
 */
#include "app/dynamicFiles/global_controller.h"

#include "app/lockedFiles/server/api_utils.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"

#include <chrono>

namespace ferrowin {
namespace {

using namespace std::chrono_literals;

constexpr auto kCountsWindow = 120s;

}  // namespace

QCoro::Task<> GlobalController::fetchTotals()
{
    if (isCountsBusy)
        co_return;
    const async::Lifeline life(this);
    const std::uint64_t signIn = _countsSignIn;
    isCountsBusy = true;
    co_await _fetchMemberCounts();
    // After a sign-out during the requests, forgetSignedInFigures has already cleared the flag;
    // starting no timer here leaves the new sign-in's window alone.
    if (life.gone() || signIn != _countsSignIn)
        co_return;
    // Sign-in 1 finishes and starts its timer; a sign-out moves the number to 2 and a new fetch
    // sets the flag. When timer 1 fires, 1 ≠ 2, so the new window stays closed.
    services::Timers::singleShot(kCountsWindow, this, [this, signIn] {
        if (signIn == _countsSignIn)
            isCountsBusy = false;
    });
}

void GlobalController::forgetSignedInFigures()
{
    ++_countsSignIn;
    isCountsBusy = false;
    for (state::Observable<QString> *count :
         {&activeSubsCount, &expiringSubsCount, &expiredSubsCount, &nonActiveSubsCount})
        count->set(QStringLiteral("..."));
    _notedRelease.reset();
}

QCoro::Task<> GlobalController::_fetchMemberCounts()
{
    const async::Lifeline life(this);
    const std::uint64_t signIn = _countsSignIn;
    const std::pair<const char *, state::Observable<QString> *> counts[] = {
        {"activeSubs", &activeSubsCount},
        {"expiringSubs", &expiringSubsCount},
        {"expiredSubs", &expiredSubsCount},
        {"nonActiveSubs", &nonActiveSubsCount},
    };
    for (const auto &[infoType, count] : counts) {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["infoType"] = infoType;
        body["onlyCount"] = true;
        const auto reply = co_await tryJsonApi(QStringLiteral("custom/aggregateMembers"), HttpVerb::Post,
                                               std::move(body), {.reloadOnFail = false});
        if (life.gone() || signIn != _countsSignIn)
            co_return;
        // A failed request keeps that count and goes on with the next one.
        if (!reply)
            continue;
        try {
            count->set(jsonElementText(replyDocs((*reply)->root())));
        } catch (const std::exception &error) {
            // A reply that does not read keeps the count it had.
            services::CrashReporter::instance().captureException(error, QStringLiteral("member_counts"));
        }
    }
}

}  // namespace ferrowin
