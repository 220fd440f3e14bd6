/*
 * Tests the splash start: it applies the stored theme, fetches the release record without a token,
 * then goes to /app-update, to /walkthrough, or to the home page after kHomePageDelay once the
 * working data has loaded. When a step fails it either stays on the splash with a reason and a
 * reload button or goes on to /network-issue. startSplash runs one start until it comes to rest,
 * and ownerTokenIssuedAgo makes tokens of a chosen age for the session-age rule. Some tests
 * shorten the request limits through environment variables, and they unset them again at the end.
 */
#include "app/lockedFiles/server/auth_helper.h"
#include "app/modules/auth/bindings/splash_binding.h"
#include "app/modules/auth/views/splash_view.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/failure_road.h"
#include "app/lockedFiles/server/json_reply.h"
#include "app/theme/theme_service.h"
#include "support/layout_check.h"
#include "platform/services/input_bounds.h"
#include "support/start_pages_fixture.h"

#include <QLabel>
#include <QToolButton>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// Seconds in one day, for token ages.
constexpr qint64 kDay = 86400;

class SplashTest : public ::test::StartPagesTest {
protected:
    void SetUp() override
    {
        StartPagesTest::SetUp();
        // Registers /splash with its view, controller and binding, so every start here runs the
        // real controller.
        install({{.name = QStringLiteral("/splash"),
                  .page = nav::controllerPage<SplashView, SplashController>(),
                  .binding = std::make_shared<SplashBinding>()}});
    }

    // A token of the demo owner, signed by the server, issued the given seconds ago.
    QString ownerTokenIssuedAgo(qint64 seconds) const
    {
        // Takes the id and database name from a real sign-in and re-signs them with iat moved back
        // by the given seconds.
        const QString signedIn = server.signIn();
        const TokenClaims claims = AuthHelper::decodeToken(signedIn);
        return server.mintToken({{"_id", claims.id->toStdString()},
                                 {"newDbName", claims.newDbName->toStdString()},
                                 {"iat", QDateTime::currentSecsSinceEpoch() - seconds}});
    }

    // Enters the splash and lets the start run until it rests: a route was left, the
    // reload button is shown, or the home page waits for its pause.
    void startSplash()
    {
        // Resetting and clearing first means the requests and banners checked afterwards belong to
        // this run only.
        server.reset();
        banners.banners.clear();
        router.offAllNamed(QStringLiteral("/splash"));
        // A start comes to rest in one of three ways: the route has changed, the reload button
        // shows, or the home-page pause is pending on the clock.
        ASSERT_EVENTUALLY(route() != u"/splash" || reloadShown() || clock.pendingCount() > 0);
    }

    bool reloadShown() const
    {
        auto *view = qobject_cast<SplashView *>(page());
        // isVisibleTo(view) checks the button relative to its page, so the answer does not depend
        // on whether the window itself is shown.
        return view && view->reloadButton()->isVisibleTo(view);
    }
};

struct ReleaseCase {
    const char *what;
    const char *softVersion;
    bool forceUpdate;
    const char *specialMessage;
    bool signedIn;
    const char *reached;
};

// The force flag counts only when the releases differ; a forced update wins even when signed in,
// and otherwise a token leads to the working data and then the home page.
TEST_F(SplashTest, ReleaseRecordDecidesWhereTheStartGoes)
{
    const ReleaseCase cases[] = {
        {"same release, force flag ignored", "1.0.0", true, "", false, "/walkthrough"},
        {"other release forced", "9.9.9", true, "", false, "/app-update"},
        {"other release forced, signed in", "9.9.9", true, "", true, "/app-update"},
        {"other release not forced", "9.9.9", false, "", false, "/walkthrough"},
        {"special message, no token", "1.0.0", false, "Closed on Sunday", false, "/walkthrough"},
        {"signed in: working data, then the home page", "1.0.0", false, "Closed on Sunday", true,
         "/dashboard/home-page"},
    };
    for (const ReleaseCase &c : cases) {
        SCOPED_TRACE(c.what);
        server.setRelease(
            {{"softVersion", c.softVersion}, {"forceUpdate", c.forceUpdate}, {"specialMessage", c.specialMessage}});
        // An empty QVariant stands for no stored token.
        StorageHelper::write(QStringLiteral("token"), c.signedIn ? server.signIn() : QVariant());
        // Seeded so each case shows whether the start replaced the warning queue or left it.
        global.warningMessages.replace({{{"message", "left from before"}}});
        startSplash();
        if (clock.pendingCount() > 0)
            clock.advance(SplashController::kHomePageDelay);
        EXPECT_EQ(route(), c.reached);
        EXPECT_EQ(global.packageInfo, QStringLiteral("1.0.0"));
        ASSERT_TRUE(global.softwareVersionData);
        EXPECT_EQ(global.softwareVersionData->softVersion(), c.softVersion);
        const bool forced = QString(c.reached) == u"/app-update";
        // A forced update leaves the old queue untouched; any other start replaces it with the
        // special message, or empties it when there is none.
        const QList<QVariantMap> expectedQueue =
            forced ? QList<QVariantMap>{{{"message", "left from before"}}}
                   : (*c.specialMessage ? QList<QVariantMap>{{{"message", c.specialMessage}}} : QList<QVariantMap>{});
        EXPECT_EQ(global.warningMessages.get(), expectedQueue);
        // The working data is asked for only when signed in and not forced to update.
        EXPECT_EQ(server.requestsTo("common/getOne").empty(), !c.signedIn || forced);
        // Each route is entered with offAllNamed, so the history holds only the page reached.
        EXPECT_EQ(router.history().size(), 1);
        const auto release = server.requestsTo("common/getSoftwareVersion");
        ASSERT_EQ(release.size(), 1u);
        // One release request, with body "{}" and no authorization header.
        EXPECT_EQ(release[0].body, "{}");
        EXPECT_FALSE(release[0].headers.contains("authorization"));
    }
}

// Three starts with the same special message still leave one queue entry.
TEST_F(SplashTest, SpecialMessageIsQueuedOnceHoweverOftenTheSplashRuns)
{
    server.setRelease({{"specialMessage", "Pay your dues"}});
    for (int run = 0; run < 3; ++run)
        startSplash();
    EXPECT_EQ(global.warningMessages.get(), (QList<QVariantMap>{{{"message", "Pay your dues"}}}));
}

TEST_F(SplashTest, HomePageOpensNoEarlierThanThreeSecondsAfterTheLoad)
{
    StorageHelper::write(QStringLiteral("token"), server.signIn());
    global.selectedSideKey.set(QStringLiteral("attendance"));
    global.buttonState.set(ButtonState::Success);
    startSplash();
    // The home-page pause is the one pending timer; by then the sync date is today, the button
    // state is Idle, the side key is cleared and loading has ended.
    ASSERT_EQ(clock.pendingCount(), 1u);
    EXPECT_EQ(global.syncDate.get(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    EXPECT_EQ(global.selectedSideKey.get(), QString());
    EXPECT_FALSE(global.isLoadingData.get());
    // Still on the splash at 2999 ms and on the home page at 3000 ms.
    clock.advance(2999ms);
    EXPECT_EQ(route(), u"/splash");
    clock.advance(1ms);
    EXPECT_EQ(route(), u"/dashboard/home-page");
}

TEST_F(SplashTest, StoredThemeIsApplied)
{
    StorageHelper::write(QStringLiteral("selectedTheme"), 3, kStyleStore);
    startSplash();
    // current() is compared by address with the stored entry's name.
    EXPECT_EQ(&ThemeService::current(), ThemeService::themes()[3].name);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(true));
    // Puts theme 0 back so later tests do not start in the dark theme.
    ThemeService::changeThemeMode(0);
}

TEST_F(SplashTest, AStoredThemeOutsideTheFourIsReportedAndTheStartGoesOnInTheFirst)
{
    // Indexes past either end of the four themes are each reported once as a warning, and theme 0
    // is applied and stored.
    for (const qint64 index : {4, -1, 40}) {
        SCOPED_TRACE(index);
        // Theme 3 is set first so that a fall back to theme 0 can be seen.
        ThemeService::changeThemeMode(3);
        ::test::RecordingReportSink reports;
        StorageHelper::write(QStringLiteral("selectedTheme"), index, kStyleStore);
        startSplash();
        EXPECT_EQ(route(), u"/walkthrough");
        EXPECT_EQ(&ThemeService::current(), ThemeService::themes()[0].name);
        EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore), QVariant(qint64(0)));
        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_EQ(reports.reports[0].level, u"warning");
        EXPECT_EQ(reports.reports[0].errorText,
                  QStringLiteral(R"(gymStyleStore03: key "selectedTheme" names no theme)"));
    }
}

TEST_F(SplashTest, TokenAgeRuleSignsOutAfterThirtyWholeDays)
{
    // 30 days and 23 hours still reaches the home page; 31 whole days signs out with "Login
    // Session Expired" and leaves for /network-issue.
    const std::pair<qint64, const char *> ages[] = {
        {30 * kDay + 23 * 3600, "/dashboard/home-page"},
        {31 * kDay, "/network-issue"},
    };
    for (const auto &[age, reached] : ages) {
        SCOPED_TRACE(reached);
        // Reset so a sign-out in an earlier iteration does not carry over into this one.
        global.isLoggedOut = false;
        StorageHelper::write(QStringLiteral("token"), ownerTokenIssuedAgo(age));
        startSplash();
        if (clock.pendingCount() > 0)
            clock.advance(SplashController::kHomePageDelay);
        EXPECT_EQ(route(), reached);
        const bool signedOut = QString(reached) == u"/network-issue";
        EXPECT_EQ(AuthHelper::isLoggedIn(), !signedOut);
        EXPECT_EQ(bannerTexts(), signedOut ? std::vector<QString>{"Login Session Expired"} : std::vector<QString>{});
        // Signed out, nothing of the working data is asked for.
        EXPECT_EQ(server.requestsTo("common/getOne").empty(), signedOut);
    }
}

struct StopCase {
    const char *what;
    std::function<void(ferrowin::test::StandinServer &)> fault;
    const char *banner;  // the one banner, or nullptr
    const char *reached;
    bool reloadShown;
};

TEST_F(SplashTest, StartThatCannotGoOnNeverWaitsForEver)
{
    // Release failures, a 406 or unreadable working data stop on the splash with the reload
    // button; other failures of the working data go on to /network-issue. The 406 message
    // "NotAcceptableError: Staff locked" shows as "Staff locked".
    const StopCase cases[] = {
        {"release server unreachable", [](auto &s) { s.drop("common/getSoftwareVersion"); }, "Server Not Available!",
         "/splash", true},
        {"release refused", [](auto &s) { s.failWith("common/getSoftwareVersion", 500, QStringLiteral("Down")); },
         "Down", "/splash", true},
        {"release record that does not read", [](auto &s) { s.malformed("common/getSoftwareVersion"); }, nullptr,
         "/splash", true},
        {"working data refused as not acceptable",
         [](auto &s) { s.failWith("common/getOne", 406, QStringLiteral("NotAcceptableError: Staff locked")); },
         "Staff locked", "/splash", true},
        {"working data that does not read", [](auto &s) { s.malformed("common/getOne"); }, nullptr, "/splash", true},
        {"working data failed: the failure road restarts",
         [](auto &s) { s.failWith("common/getOne", 500, QStringLiteral("Busy")); }, "Busy", "/network-issue", false},
    };
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.what);
        StorageHelper::write(QStringLiteral("token"), server.signIn());
        server.reset();
        c.fault(server);
        banners.banners.clear();
        router.offAllNamed(QStringLiteral("/splash"));
        ASSERT_EVENTUALLY(route() != u"/splash" || reloadShown());
        EXPECT_EQ(route(), c.reached);
        EXPECT_EQ(reloadShown(), c.reloadShown);
        EXPECT_EQ(bannerTexts(), c.banner ? std::vector<QString>{c.banner} : std::vector<QString>{});
        // No timer is left pending, so a stopped start does not move on later.
        EXPECT_EQ(clock.pendingCount(), 0u);
    }
}

// A release request that gets no whole reply stops the start with the reason in place of the
// waiting text: a reply that trickles (never idle, past the total deadline), a server that
// goes quiet, a reply too large.
TEST_F(SplashTest, AStartWithoutAWholeReplySaysWhy)
{
    struct NoReplyCase {
        const char *what;
        std::function<void(::ferrowin::test::StandinServer &)> fault;
        QString reason;
        // The request's idle and total limits: short where the fault is the wait itself,
        // and ample where it is the size, whose 128 MiB a loaded machine under the
        // sanitizers may take seconds to read.
        const char *idleMs;
        const char *deadlineMs;
    };
    const NoReplyCase cases[] = {
        {"trickles", [](auto &s) { s.trickle(QStringLiteral("common/getSoftwareVersion"), 50); },
         SplashController::kServerDidNotAnswer, "1000", "3000"},
        {"goes quiet", [](auto &s) { s.delay(QStringLiteral("common/getSoftwareVersion"), 60000); },
         SplashController::kServerDidNotAnswer, "1000", "3000"},
        {"too large",
         [](auto &s) {
             // A reply three times the largest allowed reply size.
             s.oversized(QStringLiteral("common/getSoftwareVersion"), 3 * bounds::kMaxApiReplyBytes, false);
         },
         kReplyTooLarge, "60000", "120000"},
    };
    for (const NoReplyCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The limits are read from the environment, so each case sets its own before the splash
        // starts.
        qputenv("FERROWIN_REQUEST_TIMEOUT_MS", c.idleMs);
        qputenv("FERROWIN_REQUEST_DEADLINE_MS", c.deadlineMs);
        server.reset();
        c.fault(server);
        banners.banners.clear();
        router.offAllNamed(QStringLiteral("/splash"));
        // Waits up to 150 s, enough for the large-reply case under its long limits.
        QTRY_VERIFY_WITH_TIMEOUT(reloadShown(), 150000);
        auto *reason = page()->findChild<QLabel *>(QStringLiteral("splashStopReason"));
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->isVisible());
        // The reason replaces the waiting text, and the page must still lay out at every width.
        EXPECT_EQ(reason->text(), c.reason);
        EXPECT_FALSE(page()->findChild<QWidget *>(QStringLiteral("splashWaitingText"))->isVisible());
        EXPECT_EQ(route(), u"/splash");
        ::test::expectLayoutSound(router.view());
    }
    // Unset so later tests run with the default limits.
    qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
    qunsetenv("FERROWIN_REQUEST_DEADLINE_MS");
    server.reset();
}

TEST_F(SplashTest, ASplashLeftWhileTheReleaseIsAskedForGoesNowhereWhenTheReplyComes)
{
    server.reset();
    // The first release reply is held back by 200 ms, long enough to leave the splash before it
    // arrives.
    server.delay(QStringLiteral("common/getSoftwareVersion"), 200, 1);
    router.offAllNamed(QStringLiteral("/splash"));
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getSoftwareVersion")).size() == 1);
    router.offAllNamed(QStringLiteral("/blank"));
    // Delivers pending deferred deletes, so objects queued for deletion when the splash was left
    // are gone before the reply arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getSoftwareVersion")).front().status == 200);
    // A second release request over the same connection comes back after the first.
    ::test::finish(BasicApiProvider::instance().jsonApi(QStringLiteral("common/getSoftwareVersion"), HttpVerb::Post,
                                                        nlohmann::ordered_json::object(),
                                                        {.useToken = false, .reloadOnFail = false}));
    // The late reply neither moved the route, nor stored a release record, nor started the
    // home-page pause.
    EXPECT_EQ(route(), u"/blank");
    EXPECT_FALSE(global.softwareVersionData);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(SplashTest, ReloadButtonOpensTheWalkthrough)
{
    server.drop("common/getSoftwareVersion");
    router.offAllNamed(QStringLiteral("/splash"));
    ASSERT_EVENTUALLY(reloadShown());
    auto *reload = page()->findChild<QToolButton *>(QStringLiteral("splashReload"));
    ASSERT_TRUE(reload);
    EXPECT_EQ(reload->toolTip(), "Reload Application");
    // Its arrow is drawn once it shows.
    EXPECT_FALSE(reload->text().isEmpty());
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_EQ(route(), u"/walkthrough");
}

TEST_F(SplashTest, LayoutIsSoundAtEveryWidthWithTheWaitingTextAndTheReloadButton)
{
    // A dropped release request leaves the waiting text and the reload button showing together,
    // which is the layout under test.
    server.drop("common/getSoftwareVersion");
    router.offAllNamed(QStringLiteral("/splash"));
    ASSERT_EVENTUALLY(reloadShown());
    EXPECT_TRUE(page()->findChild<QWidget *>(QStringLiteral("splashWaitingText"))->isVisible());
    ::test::expectLayoutSound(router.view());
}

}  // namespace
