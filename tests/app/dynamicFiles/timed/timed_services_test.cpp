#include "app/lockedFiles/server/auth_helper.h"
#include "app/dynamicFiles/global_controller.h"
#include "platform/services/connectivity.h"
#include "platform/services/timers.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QCoreApplication>

using namespace ferrowin;
using namespace std::chrono_literals;
using services::ConnectionKind;

namespace {

// The application-wide controller's timed services on the virtual clock, with the
// connection driven by the test and the network banners recorded.
class TimedServicesTest : public ::test::SignedInClient {
protected:
    void SetUp() override
    {
        ::test::SignedInClient::SetUp();
        QCoreApplication::processEvents();  // the controller's onReady
    }

    // Runs the clock to the listener's start and lets it hear the state of now.
    void startListener(ConnectionKind now = ConnectionKind::Wifi)
    {
        // The state is set before the clock reaches the start, so the listener's first check reads
        // it.
        connectivity.setCurrent({now});
        clock.advance(1s);
        QCoreApplication::processEvents();
    }

    void change(ConnectionKind kind)
    {
        connectivity.change({kind});
        QCoreApplication::processEvents();
    }

    services::VirtualClock clock;
    services::ScriptedConnectivity connectivity;
    ::test::RecordingNetworkBanners networkBanners;
};

// The first event comes exactly at 1000 ms, not at 999 ms.
TEST_F(TimedServicesTest, ListenerStartsOneSecondAfterReadyAndHearsTheStateOfNow)
{
    connectivity.setCurrent({ConnectionKind::None});
    clock.advance(999ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(global.connectivityEventCount, 0);
    // Before any event the status is 1.
    EXPECT_EQ(global.connectionStatus.get(), 1);
    clock.advance(1ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(global.connectivityEventCount, 1);
    // Started offline: the offline views show, but the first event never brings a banner.
    EXPECT_EQ(global.connectionStatus.get(), 0);
    // Even a minute offline brings no banner when offline was the state at the start.
    clock.advance(1min);
    EXPECT_EQ(networkBanners.offlineShown(), 0);
}

// connectionStatus is 1 while online and 0 while offline.
struct ConnectivityCase {
    const char *name;
    // The state at the listener's start, then one change a second.
    std::vector<ConnectionKind> changes;
    int banners;  // offline banners shown in the end
    qint64 status;
};

// gtest prints each case by its name.
void PrintTo(const ConnectivityCase &c, std::ostream *out)
{
    *out << c.name;
}

class ConnectivityRoadTest : public TimedServicesTest, public ::testing::WithParamInterface<ConnectivityCase> {};

using K = ConnectionKind;
// Flapping traced: Wifi at the start, None at 1 s, Wifi at 2 s, None at 3 s, Mobile at 4 s, None
// at 5 s. Every earlier offline ends within a second, short of three seconds, so only the last one
// brings a banner.
const ConnectivityCase kConnectivityCases[] = {
    {"offlineThatLastsBringsOneBanner", {K::Wifi, K::None}, 1, 0},
    {"networkBackBeforeTheBannerShowsNone", {K::Wifi, K::None, K::Ethernet}, 0, 1},
    {"flappingShowsOnlyTheOfflineThatLasted", {K::Wifi, K::None, K::Wifi, K::None, K::Mobile, K::None}, 1, 0},
    {"flappingThatEndsOnlineShowsNone", {K::Ethernet, K::None, K::Wifi, K::None, K::Bluetooth}, 0, 1},
    {"unnamedMediumCountsAsOnline", {K::None, K::Online}, 0, 1},
};

TEST_P(ConnectivityRoadTest, BannerFollowsOnlyLastingOfflineStates)
{
    const ConnectivityCase &c = GetParam();
    startListener(c.changes.front());
    for (std::size_t step = 1; step < c.changes.size(); ++step) {
        clock.advance(1s);
        change(c.changes[step]);
    }
    // 2999 ms after the last change is just short of the three-second wait, so a lasting offline
    // has not shown yet.
    clock.advance(2999ms);
    if (c.banners > 0)
        EXPECT_EQ(networkBanners.offlineShown(), 0) << "not before 3 s";
    clock.advance(1min);
    EXPECT_EQ(networkBanners.offlineShown(), c.banners);
    EXPECT_EQ(global.connectionStatus.get(), c.status);
    // Every state counts as one event, the first included.
    EXPECT_EQ(global.connectivityEventCount, qint64(c.changes.size()));
}

INSTANTIATE_TEST_SUITE_P(Connectivity, ConnectivityRoadTest, ::testing::ValuesIn(kConnectivityCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimedServicesTest, EveryEventHidesTheBannerAndRetryWhileOfflineShowsItAgainLater)
{
    startListener();
    change(ConnectionKind::None);
    clock.advance(3s);
    ASSERT_TRUE(networkBanners.isOfflineShown());
    ASSERT_TRUE(networkBanners.retry);

    // Retry hides the banner at once; while still offline, it shows again three seconds later,
    // making two shows in all.
    networkBanners.retry();  // still offline
    EXPECT_FALSE(networkBanners.isOfflineShown());
    clock.advance(3s);
    EXPECT_TRUE(networkBanners.isOfflineShown());
    EXPECT_EQ(networkBanners.offlineShown(), 2);

    // Going online hides the banner and sets the status back to 1.
    change(ConnectionKind::Wifi);
    EXPECT_FALSE(networkBanners.isOfflineShown());
    EXPECT_EQ(global.connectionStatus.get(), 1);
}

TEST_F(TimedServicesTest, UnknownKindShowsTheNoticeReportsAWarningAndKeepsTheStatus)
{
    startListener(ConnectionKind::None);
    // The unknown kind leaves the status at 0, as set by the offline start.
    change(ConnectionKind::Other);
    EXPECT_EQ(global.connectionStatus.get(), 0);
    ASSERT_FALSE(networkBanners.events.empty());
    EXPECT_EQ(networkBanners.events.back(), "notice Network Error: Failed to get Network Status");
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].level, "warning");
    EXPECT_EQ(reports.reports[0].errorText, "Unknown connectivity result: other");
}

TEST_F(TimedServicesTest, FailedCheckIsReportedAndChangesNothing)
{
    startListener();
    connectivity.failNextCheck();
    // The event count stays at the one from the start, so a failed check counts as no event.
    global.checkMyConnect();
    EXPECT_EQ(global.connectivityEventCount, 1);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].tags.at(QStringLiteral("section")), "connectivity_check");
}

// Same order as kCountKinds: active, expiring, expired, non-active.
QStringList countTexts(const GlobalController &global)
{
    return {global.activeSubsCount.get(), global.expiringSubsCount.get(), global.expiredSubsCount.get(),
            global.nonActiveSubsCount.get()};
}

const char *const kCountKinds[] = {"activeSubs", "expiringSubs", "expiredSubs", "nonActiveSubs"};

TEST_F(TimedServicesTest, CountsAreAskedInOrderOncePerWindowOfTwoMinutes)
{
    // Before any fetch, every count reads "...".
    EXPECT_EQ(countTexts(global), QStringList({"...", "...", "...", "..."}));
    ::test::finish(global.fetchTotals());

    const auto requests = server.requestsTo(QStringLiteral("custom/aggregateMembers"));
    ASSERT_EQ(requests.size(), 4u);
    QStringList expected;
    for (std::size_t index = 0; index < 4; ++index) {
        // Each body names its kind and asks only for the count, in that key order.
        const std::string body = std::string(R"({"infoType":")") + kCountKinds[index] + R"(","onlyCount":true})";
        EXPECT_EQ(requests[index].body.toStdString(), body);
        const auto reply = server.call(QStringLiteral("custom/aggregateMembers"),
                                       {{"infoType", kCountKinds[index]}, {"onlyCount", true}}, token);
        expected << QString::number(reply.body["data"]["docs"].get<qint64>());
    }
    EXPECT_EQ(countTexts(global), expected);
    // The window stays busy after the counts arrive.
    EXPECT_TRUE(global.isCountsBusy);

    server.reset();
    // At 119 s the window is still open, so a fetch sends nothing; at 120 s it closes and a fetch
    // sends all four again.
    clock.advance(119s);
    ::test::finish(global.fetchTotals());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/aggregateMembers")).empty());
    clock.advance(1s);
    EXPECT_FALSE(global.isCountsBusy);
    ::test::finish(global.fetchTotals());
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size(), 4u);
}

TEST_F(TimedServicesTest, FailedCountKeepsItsTextWhileTheOthersArrive)
{
    // Only the first request fails, so only the active count keeps "..." while the other three
    // arrive.
    server.failWith(QStringLiteral("custom/aggregateMembers"), 500, QStringLiteral("Try later"), 1);
    ::test::finish(global.fetchTotals());
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size(), 4u);
    const QStringList texts = countTexts(global);
    EXPECT_EQ(texts[0], "...");
    for (int index = 1; index < 4; ++index)
        EXPECT_NE(texts[index], "...") << index;
    // One error banner for the one failure.
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, "Try later");
    // The counts never open the network-issue page.
    EXPECT_TRUE(navigator.calls.empty());
}

// A club that signs in after another starts from "..." with a window of its own: neither
// the last club's counts nor the end of its window carry over.
TEST_F(TimedServicesTest, TheSignOutForgetsTheCountsAndTheirWindow)
{
    ::test::finish(global.fetchTotals());
    // Clock traced: the first window opens at 0 s and would end at 120 s. Sign-out comes at 60 s,
    // and the second window opens there, ending at 180 s. At 121 s the second window is still
    // busy; at 181 s it is not.
    ASSERT_NE(countTexts(global), QStringList({"...", "...", "...", "..."}));
    clock.advance(60s);
    localLogoutAction(QStringLiteral("Login Session Expired"));
    EXPECT_EQ(countTexts(global), QStringList({"...", "...", "...", "..."}));
    EXPECT_FALSE(global.isCountsBusy);

    server.reset();
    ::test::finish(global.fetchTotals());
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/aggregateMembers")).size(), 4u);
    // The first window's end, 60 s from now, does not close the second one.
    clock.advance(61s);
    EXPECT_TRUE(global.isCountsBusy);
    clock.advance(60s);
    EXPECT_FALSE(global.isCountsBusy);
}

}  // namespace
