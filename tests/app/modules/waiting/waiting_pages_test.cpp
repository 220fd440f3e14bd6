/*
 * Drives the three waiting pages through the router that the start-pages fixture provides. It
 * checks what each page shows, where it navigates next, and that its layout holds across window
 * widths. SetUp adds the network-issue, app-update and not-found routes before every test: the
 * first two are built with a controller and a binding, and not-found as a plain page. Cases first
 * reset the stack to one page, so the expected histories hold only what the page under test adds.
 * Time moves only through clock.advance, so the restart delay can be checked to the millisecond.
 */
#include "support/layout_check.h"
#include "support/start_pages_fixture.h"
#include "app/modules/waiting/bindings/waiting_bindings.h"
#include "app/modules/waiting/views/app_update_view.h"
#include "app/modules/waiting/views/network_issue_view.h"
#include "app/modules/waiting/views/not_found_view.h"
#include "app/theme/theme_service.h"
#include "platform/services/launcher.h"
#include "platform/ui/blinking_label.h"

#include <QPushButton>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// StartPagesTest::SetUp runs first, so install adds these three routes on top of what the base
// fixture has already built.
class WaitingPagesTest : public ::test::StartPagesTest {
protected:
    void SetUp() override
    {
        StartPagesTest::SetUp();
        install({{.name = QStringLiteral("/network-issue"),
                  .page = nav::controllerPage<NetworkIssueView, NetworkIssueController>(),
                  .binding = std::make_shared<NetworkIssueBinding>()},
                 {.name = QStringLiteral("/app-update"),
                  .page = nav::controllerPage<AppUpdateView, AppUpdateController>(),
                  .binding = std::make_shared<AppUpdateBinding>()},
                 {.name = QStringLiteral("/not-found"), .page = nav::plainPage<NotFoundView>()}});
    }
};

// One row of the network-issue table: arguments left empty are passed as an empty map by value_or,
// and restartAfter is the exact delay before the stack becomes just /splash.
struct NetworkIssueCase {
    const char *what;
    std::optional<nav::RouteArguments> arguments;
    bool networkIssue;
    std::chrono::milliseconds restartAfter;
};

TEST_F(WaitingPagesTest, NetworkIssuePageTellsAndRestartsAtTheSplash)
{
    // Only an explicit false flag, or no arguments at all, gives the waiting text and a 2000ms
    // restart; arguments lacking the flag count as a network issue, with the error text and a
    // 4000ms restart.
    const NetworkIssueCase cases[] = {
        {"no arguments", std::nullopt, false, 2000ms},
        {"a network issue", nav::RouteArguments{{"isNetworkIssue", true}}, true, 4000ms},
        {"no network issue", nav::RouteArguments{{"isNetworkIssue", false}}, false, 2000ms},
        {"arguments without the flag", nav::RouteArguments{{"unrelated", 1}}, true, 4000ms},
    };
    for (const NetworkIssueCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a single /blank page lets the check after the restart compare the whole
        // history against /splash alone.
        router.offAllNamed(QStringLiteral("/blank"));
        router.toNamed(QStringLiteral("/network-issue"), c.arguments.value_or(nav::RouteArguments{}));
        // Pending events are processed so the pushed page has built its widgets before findChild
        // looks for the label.
        QCoreApplication::processEvents();
        auto *text = page()->findChild<ui::BlinkingLabel *>(QStringLiteral("networkIssueText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), c.networkIssue ? NetworkIssueView::kNetworkIssueText : NetworkIssueView::kWaitingText);
        // Only the network-issue text is checked for the theme's error colour; the waiting text's
        // colour is left unchecked.
        if (c.networkIssue)
            EXPECT_EQ(text->color(), ThemeService::current().colors.error);
        // The clock stops 1ms short of the delay and the page must still be showing, then the last
        // 1ms must restart it; for a network issue that is 3999ms, then 4000ms.
        clock.advance(c.restartAfter - 1ms);
        EXPECT_EQ(route(), u"/network-issue");
        clock.advance(1ms);
        // The history holds /splash alone, so the restart replaces the whole stack instead of
        // pushing onto it.
        EXPECT_EQ(router.history(), QStringList({"/splash"}));
    }
}

TEST_F(WaitingPagesTest, UpdatePageShowsBothReleasesAndOffersTheArchive)
{
    // The recording launcher keeps every URL the page asks to open, read back through opened(), so
    // nothing is really launched.
    services::RecordingUrlLauncher launcher;
    // This variable gives the archive's base address; the URL expected below is that base with a
    // platform folder and the archive name appended.
    qputenv("FERROWIN_UPDATE_ARCHIVE_ADDRESS", "https://updates.example.org/ferrowin/");
    server.setRelease({{"softVersion", "2.3.4"}, {"forceUpdate", true}});
    // The release reply from the fake server is parsed into the global controller before
    // navigating, so the page finds both versions when it opens.
    global.softwareVersionData = models::master_version::masterVersionFromMap(
        server.call(QStringLiteral("common/getSoftwareVersion"), nlohmann::ordered_json::object()).body["data"].dump());
    global.packageInfo = QStringLiteral("1.0.0");
    router.offAllNamed(QStringLiteral("/app-update"));
    // The server version is shown with a "V" prefix, while the installed version appears unchanged
    // on its button.
    EXPECT_EQ(page()->findChild<QLabel *>(QStringLiteral("serverVersion"))->text(), "V2.3.4");
    EXPECT_EQ(page()->findChild<QPushButton *>(QStringLiteral("installedVersion"))->text(), "1.0.0");

    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("updateNowButton")), Qt::LeftButton);
    // The launch is waited for, not read at once, because it may happen after the click returns.
    ASSERT_EVENTUALLY(!launcher.opened().empty());
    EXPECT_EQ(launcher.opened()[0], QUrl("https://updates.example.org/ferrowin/win/ferrowin.zip"));
    // Opening the archive leaves the update page in place.
    EXPECT_EQ(route(), u"/app-update");
    qunsetenv("FERROWIN_UPDATE_ARCHIVE_ADDRESS");

    // Each pair maps a window width to the expected content width at a fixed height of 800: 1000
    // gives 600, 800 gives 720, and at 500 the content takes all 500.
    for (const auto &[window, content] : {std::pair{1000, 600}, std::pair{800, 720}, std::pair{500, 500}}) {
        router.view()->resize(window, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(page()->findChild<QWidget *>(QStringLiteral("appUpdateContent"))->width(), content) << window;
    }
}

TEST_F(WaitingPagesTest, NotFoundPageLeadsBackToTheHomePage)
{
    router.offAllNamed(QStringLiteral("/not-found"));
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("homePageButton")), Qt::LeftButton);
    // The home button pushes the home page over not-found instead of replacing it, so both stay in
    // the history.
    EXPECT_EQ(router.history(), QStringList({"/not-found", "/dashboard/home-page"}));
}

TEST_F(WaitingPagesTest, LayoutOfEachPageIsSoundAtEveryWidth)
{
    // The same release and installed version as the update test are set, so the app-update page
    // lays out with real text.
    server.setRelease({{"softVersion", "2.3.4"}, {"forceUpdate", true}});
    global.softwareVersionData = models::master_version::masterVersionFromMap(
        server.call(QStringLiteral("common/getSoftwareVersion"), nlohmann::ordered_json::object()).body["data"].dump());
    global.packageInfo = QStringLiteral("1.0.0");
    // Both flag values of the network-issue page are listed, since they show different text.
    const std::pair<const char *, nav::RouteArguments> pages[] = {
        {"/network-issue", {{"isNetworkIssue", true}}},
        {"/network-issue", {{"isNetworkIssue", false}}},
        {"/app-update", {}},
        {"/not-found", {}},
    };
    // Each page is opened over a fresh /blank stack and given one event pass before its layout is
    // checked.
    for (const auto &[name, arguments] : pages) {
        SCOPED_TRACE(name);
        router.offAllNamed(QStringLiteral("/blank"));
        router.toNamed(QString::fromUtf8(name), arguments);
        QCoreApplication::processEvents();
        ::test::expectLayoutSound(router.view());
    }
}

}  // namespace
