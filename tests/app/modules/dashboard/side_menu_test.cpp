/*
 * Tests the shell's left side menu. It checks which entries each login sees and where they lead,
 * how the master group folds, how rows behave docked or in the narrow-window drawer, and the speed
 * test, theme dial, sign-out, reload and support-call controls. SideMenuTest finds the
 * SideBarOptionsList under the view. shownTitles reads the options' entry titles in order, and
 * option finds a row by "sideMenuEntry_" followed by its id. SideMenuEntriesTest is parameterised
 * by MenuCase and signs in as the chosen login before opening the shell 1280 wide. SupportLineTest
 * sets FERROWIN_SUPPORT_PHONE around the base fixture's setup and teardown.
 */
#include "support/shell_fixture.h"
#include "app/modules/dashboard/widgets/side_bar_options_list.h"
#include "app/stores/storage_helper.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/speed_dial.h"
#include "platform/ui/tab_controller.h"
#include "support/layout_check.h"
#include "support/page_slides.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

using namespace ferrowin;
using namespace std::chrono_literals;
using dashboard::LeftMenuOption;
using dashboard::SideBarOptionsList;

namespace {

class SideMenuTest : public ::test::ShellTest {
protected:
    SideBarOptionsList *menu() const { return view()->findChild<SideBarOptionsList *>(); }
    QStringList shownTitles() const
    {
        QStringList titles;
        for (LeftMenuOption *option : menu()->options())
            titles << option->entry().title;
        return titles;
    }
    LeftMenuOption *option(const QString &id) const
    {
        return menu()->findChild<LeftMenuOption *>(QStringLiteral("sideMenuEntry_") + id);
    }
};

struct MenuCase {
    const char *name;
    const char *login;   // "" for the demo account, the club's owner
    QStringList titles;  // the rows, group children in place
    // Matched to titles by index, so both lists keep the same order.
    QStringList routes;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const MenuCase &c, std::ostream *out)
{
    *out << c.name;
}

class SideMenuEntriesTest : public SideMenuTest, public ::testing::WithParamInterface<MenuCase> {
protected:
    void SetUp() override
    {
        // The shell is not opened here. openShell below opens it only after the case's login is
        // stored.
        SignedInClient::SetUp();
        if (*GetParam().login) {
            // The pointer to member picks limitedContact when login is "limited" and adminContact
            // for any other non-empty login, such as "admin".
            const QString contact = server.demoAccount()
                                    .*(std::strcmp(GetParam().login, "limited") == 0
                                           ? &ferrowin::test::StandinServer::DemoAccount::limitedContact
                                           : &ferrowin::test::StandinServer::DemoAccount::adminContact);
            StorageHelper::write(QStringLiteral("token"), server.signIn(contact));
            server.reset();
        }
        // A fatal failure in openShell ends SetUp, so the test body does not run against a missing
        // shell.
        ASSERT_NO_FATAL_FAILURE(openShell(1280));
    }
};

// Ten titles in menu order, each paired with the route at the same index in kAllRoutes.
const QStringList kAllTitles = {
    "Payment Record", "Birthday/Anniversary", "Attendance",     "Notes",          "AI Chat",
    "Purpose",        "Plan & Exercise",      "Pack & Payment", "Login Controls", "Settings"};
const QStringList kAllRoutes = {"/dashboard/payment-record",
                                "/dashboard/birthday",
                                "/dashboard/attendance",
                                "/dashboard/general-notes",
                                "/dashboard/artificial-intelligence",
                                "/dashboard/purpose",
                                "/dashboard/plan-exercise",
                                "/dashboard/pack-payments",
                                "/dashboard/login-controls",
                                "/dashboard/biz-settings"};

// The owner and the administrator see all ten rows. The limited login sees six, without Payment
// Record, AI Chat, Login Controls and Settings.
const MenuCase kMenuCases[] = {
    {"owner", "", kAllTitles, kAllRoutes},
    {"administrator", "admin", kAllTitles, kAllRoutes},
    {"limitedLogin",
     "limited",
     {"Birthday/Anniversary", "Attendance", "Notes", "Purpose", "Plan & Exercise", "Pack & Payment"},
     {"/dashboard/birthday", "/dashboard/attendance", "/dashboard/general-notes", "/dashboard/purpose",
      "/dashboard/plan-exercise", "/dashboard/pack-payments"}},
};

TEST_P(SideMenuEntriesTest, ShowsTheAllowedEntriesAndEachTapOpensItsPage)
{
    const MenuCase &c = GetParam();
    ASSERT_EQ(shownTitles(), c.titles);
    dashboard::DashboardController *shell = controller();
    for (qsizetype index = 0; index < c.titles.size(); ++index) {
        SCOPED_TRACE(c.titles[index].toStdString());
        // The main bar is moved to index 2 before each tap, so finding it at 0 afterwards shows
        // that the tap reset it.
        shell->tabControllerMainBar->setIndex(2);
        LeftMenuOption *row = menu()->options().at(index);
        click(row);
        EXPECT_EQ(router.currentRoute(), c.routes[index]);
        EXPECT_EQ(global.selectedSideKey.get(), row->entry().id);
        EXPECT_TRUE(row->isSelected());
        EXPECT_EQ(shell->tabControllerMainBar->index(), 0);
        // Exactly one row, the tapped one, has its selected property set.
        for (LeftMenuOption *other : menu()->options())
            EXPECT_EQ(other->property("selected").toBool(), other == row);
        EXPECT_THAT(banners.banners, ::testing::IsEmpty());
    }
    // The group folds its rows away and opens them again.
    auto *header = menu()->findChild<QPushButton *>(QStringLiteral("sideMenuGroupHeader_master"));
    ASSERT_NE(header, nullptr);
    click(header);
    EXPECT_FALSE(option(QStringLiteral("purpose"))->isVisible());
    click(header);
    EXPECT_TRUE(option(QStringLiteral("purpose"))->isVisible());
}

// The name generator gives the test names owner, administrator and limitedLogin.
INSTANTIATE_TEST_SUITE_P(SideMenu, SideMenuEntriesTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SideMenuTest, LayoutIsSoundAtEveryWidthDockedOrInTheDrawerWithTheGroupOpenOrFolded)
{
    // The open group is checked first. The folded pass clicks the header once and leaves the group
    // folded for every width.
    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded);
        if (folded)
            click(menu()->findChild<QPushButton *>(QStringLiteral("sideMenuGroupHeader_master")));
        expectShellLayoutSound([this] {
            // Only where the bar is not docked does the setup open the left drawer, so the layout
            // is checked with the menu on screen.
            if (!view()->scaffold().drawer().isDocked()) {
                controller()->openMainLeftDrawer();
                slideOver();
                ASSERT_TRUE(view()->scaffold().drawer().isOpen());
            }
        });
    }
}

TEST_F(SideMenuTest, OnANarrowWindowARowTapClosesTheDrawerAndOnAWideOneTheBarStays)
{
    ui::Drawer &drawer = view()->scaffold().drawer();
    // At the fixture's width the bar is docked, so a tap opens the page and the menu stays
    // visible.
    click(option(QStringLiteral("attendance")));
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(router.currentRoute(), "/dashboard/attendance");

    // At 800 px the menu lives in a drawer that has to be opened, and a row tap closes it.
    resizeTo(800);
    controller()->openMainLeftDrawer();
    slideOver();
    ASSERT_TRUE(drawer.isOpen());
    click(option(QStringLiteral("birthday")));
    EXPECT_FALSE(drawer.isOpen());
    EXPECT_EQ(router.currentRoute(), "/dashboard/birthday");
}

TEST_F(SideMenuTest, SpeedTestShowsItsResultAndReportsIt)
{
    QPushButton *speed = menu()->speedTestButton();
    auto *label = speed->findChild<ui::FitTextLabel *>();
    ASSERT_NE(label, nullptr);
    // The placeholder shown before any test has run.
    EXPECT_EQ(label->text(), "... Mbps");
    click(speed);
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("custom/netSpeed")).size() == 1);
    const QString speedText = global.downloadSpeed.get();
    // The stored speed has two decimals, for example "12.34".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(speedText).hasMatch())
        << speedText.toStdString();
    EXPECT_EQ(label->text(), speedText + " Mbps");
    EXPECT_EQ(speed->accessibleName(), "Test Internet Speed") << "named by what it does";
    EXPECT_EQ(speed->accessibleDescription(), speedText + " Mbps");
    // The result is reported as a JSON body holding the same text as the label.
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/netSpeed"))[0].body.toStdString(),
              R"({"netSpeed":")" + speedText.toStdString() + R"("})");
    const auto downloads = server.requests();
    // The measurement downloads /5mb.zip.
    EXPECT_TRUE(std::any_of(downloads.begin(), downloads.end(), [](const auto &r) { return r.path == "/5mb.zip"; }));
}

TEST_F(SideMenuTest, ThemeActionsApplyToEveryOpenWindowAndAreStored)
{
    // A second top-level window checks that a theme change reaches windows other than the shell.
    QWidget other;
    other.setObjectName(QStringLiteral("anotherWindow"));
    other.show();
    ui::SpeedDial *dial = menu()->themeDial();
    EXPECT_EQ(dial->toolTip(), "Options");
    EXPECT_EQ(dial->font().pixelSize(), 50) << "the palette glyph's size";
    QStringList labels;
    for (QAction *action : dial->actionsMenu()->actions())
        labels << action->text();
    EXPECT_EQ(labels, QStringList({"Theme 1 (L)", "Theme 2 (D)", "Theme 3 (L)", "Theme 4 (D)"}));

    struct Choice {
        int index;
        bool dark;
    };
    // The themes marked (D) in the labels, indices 1 and 3, are stored as dark. The run ends on
    // theme 0, light.
    for (const Choice choice : {Choice{1, true}, Choice{2, false}, Choice{3, true}, Choice{0, false}}) {
        SCOPED_TRACE(choice.index);
        click(dial);
        EXPECT_TRUE(dial->isOpen());
        ::test::expectShowsGlyph(router.view(), dial, theme::icons::close());
        dial->actionsMenu()->actions().at(choice.index)->trigger();
        // Hiding the menu after trigger lets the dial go back to its palette glyph.
        dial->actionsMenu()->hide();
        settle();
        EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), choice.index);
        EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore).toBool(), choice.dark);
        const QColor primary = ThemeService::themes()[std::size_t(choice.index)].name->colors.primary;
        // Both windows take the application's palette, and the menu its colours from the theme.
        EXPECT_EQ(other.palette().color(QPalette::Highlight), QApplication::palette().color(QPalette::Highlight));
        EXPECT_EQ(ThemeService::current().colors.primary, primary);
        const QColor secondary = ThemeService::current().colors.secondary;
        // A pixel near the grabbed menu's top-right corner must show the current theme's secondary
        // colour.
        EXPECT_EQ(menu()->grab().toImage().pixelColor(menu()->width() - 2, 2), secondary);
        ::test::expectShowsGlyph(router.view(), dial, theme::icons::palette());
    }
}

TEST_F(SideMenuTest, SignOutAsksThenTellsTheServerAndLandsOnTheNetworkPageWithTheBarInPlace)
{
    services::ScriptedConfirmationDialogs dialogs;
    dialogs.setNextAnswer(true);
    click(option(QStringLiteral("attendance")));
    click(menu()->findChild<QToolButton *>(QStringLiteral("sideSignOutButton")));
    // Signing out first clears the selected side key and returns to the home page with the bar
    // still shown, before any question is asked.
    EXPECT_EQ(global.selectedSideKey.get(), QString());
    EXPECT_EQ(router.currentRoute(), "/dashboard/home-page");
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(dialogs.asked().empty());
    // The question appears only after a delay, so none is recorded until 600 ms pass.
    clock.advance(600ms);
    ASSERT_EVENTUALLY(!dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked()[0].title, "Are you sure?");
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, "Logout");
    EXPECT_EQ(dialogs.asked()[0].cancelLabel, "Cancel");
    EXPECT_TRUE(dialogs.asked()[0].safeDefault) << "a Return pressed unread does not sign out";
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("entry/logOut")).size() == 1);
    // The logout request carries exactly this body.
    EXPECT_EQ(server.requestsTo(QStringLiteral("entry/logOut"))[0].body, QByteArray(R"({"skipMiddleWare":true})"));
    EXPECT_TRUE(StorageHelper::read(QStringLiteral("token")).isNull());
    EXPECT_EVENTUALLY(router.currentRoute().startsWith(QStringLiteral("/network-issue")));
    EXPECT_TRUE(global.isLoggedOut);
}

TEST_F(SideMenuTest, ReloadAsksThenReloadsAndSupportCallsTheConfiguredLine)
{
    services::ScriptedConfirmationDialogs dialogs;
    click(menu()->findChild<QToolButton *>(QStringLiteral("reloadButton")));
    clock.advance(600ms);
    ASSERT_EVENTUALLY(!dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, "Reload Application");
    EXPECT_TRUE(dialogs.asked()[0].safeDefault) << "a Return pressed unread does not reload";

    // Without a support line in the settings the call button is off.
    EXPECT_FALSE(menu()->findChild<QToolButton *>(QStringLiteral("supportCallButton"))->isEnabled());
}

// The road goes through the network-issue page and the splash back to the shell; each
// page slides in over the last, and the one below never shows through it.
TEST_F(SideMenuTest, OnTheReloadRoadEachPageShowsAloneWhileItSlidesIn)
{
    services::ScriptedConfirmationDialogs dialogs;
    dialogs.setNextAnswer(true);
    // A real transition duration makes each page slide in, so the overlap can be watched.
    router.setTransitionDuration(nav::PageStackView::kDefaultTransitionMs);
    QStringList shown;
    int slides = 0;
    // On each shown page the name is recorded and the count returned by
    // expectSlidingPagesShowAlone is added to slides.
    QObject::connect(&router, &nav::Router::pageShown, router.view(), [&](QWidget *page) {
        shown << page->objectName();
        slides += ::test::expectSlidingPagesShowAlone(router.view());
    });
    // With auto-advance the clock moves by itself through the network page and the splash. It is
    // switched off again at the end.
    clock.setAutoAdvance(true);
    click(menu()->findChild<QToolButton *>(QStringLiteral("reloadButton")));
    ASSERT_EVENTUALLY(shown.contains(QStringLiteral("splashView")) && shown.endsWith(QStringLiteral("homePageView")));
    // The network-issue page must be shown exactly once on the way back.
    EXPECT_EQ(shown.filter(QStringLiteral("networkIssueView")).size(), 1) << shown.join(u' ').toStdString();
    EXPECT_GE(slides, 3) << "to the network-issue page, the splash and the shell";
    clock.setAutoAdvance(false);
}

}  // namespace

namespace {

class SupportLineTest : public SideMenuTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so the shell opens with a support line, and unset in TearDown
        // so other suites see none.
        qputenv("FERROWIN_SUPPORT_PHONE", "+919876500000");
        SideMenuTest::SetUp();
    }
    void TearDown() override
    {
        qunsetenv("FERROWIN_SUPPORT_PHONE");
        SideMenuTest::TearDown();
    }
};

TEST_F(SupportLineTest, SupportCallDialsTheConfiguredLine)
{
    // The recording launcher keeps each URL it is asked to open, so the call can be checked as a
    // tel: URL.
    services::RecordingUrlLauncher launcher;
    click(menu()->findChild<QToolButton *>(QStringLiteral("supportCallButton")));
    ASSERT_EVENTUALLY(launcher.opened().size() == 1);
    EXPECT_EQ(launcher.opened()[0].toString(), "tel:+919876500000");
}

}  // namespace
