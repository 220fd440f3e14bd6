/*
 * Tests the dashboard shell that ShellTest opens: the app bar, top and bottom CustomTabBars, a
 * side menu that docks on wide windows or moves into a drawer, the right-hand end drawer and the
 * page area. Tests set global flags such as isDesktopSideBarShown and isLoadingData, then resize
 * and click through the fixture's helpers. They check placement with placeOf, the
 * DashboardController's state, the stored side bar choice and the DashboardContract in the
 * registry. Several tests also check that resizes and tab taps reuse the same controller and home
 * page, and that leaving the dashboard closes the controller and removes its contract.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_utils.h"
#include "support/shell_fixture.h"
#include "support/signed_in_client.h"
#include "app/modules/dashboard/controllers/dashboard_controller.h"
#include "support/shell_fixture.h"
#include "app/modules/dashboard/views/custom_tab_bar.h"
#include "app/modules/dashboard/views/dashboard_view.h"
#include "app/routes/app_pages.h"
#include "app/stores/storage_helper.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/navigation/router.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"
#include "support/layout_check.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QSvgWidget>
#include <QTest>
#include <QToolButton>

using namespace ferrowin;
using dashboard::CustomTabBar;
using dashboard::DashboardController;
using dashboard::DashboardView;

namespace {

class DashboardFrameTest : public ::test::ShellTest {
protected:
    // Reads the persisted side bar choice; the menu button test expects it to follow each toggle,
    // including the narrow-window click.
    bool storedSideBarChoice() const
    {
        return StorageHelper::read(QStringLiteral("showDesktopSideBar"), kStyleStore).toBool();
    }
};

}  // namespace

// Runs the shell layout check over its widths once with the side bar shown and once hidden.
TEST_F(DashboardFrameTest, LayoutIsSoundAtEveryWidthWithTheSideMenuShownOrHidden)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        global.isDesktopSideBarShown.set(shown);
        expectShellLayoutSound();
    }
}

// Table thresholds: from 960 wide the menu docks at 160 px, 200 px at 1200 and 280 px at 1800, and
// 0 when hidden. Tabs sit in the app bar from 768 up and at the bottom below that. The logo is 150
// px from 960, 120 px from 768, width/4 below 768 (767 gives 191), and hidden below 340.
TEST_F(DashboardFrameTest, EachWidthClassLaysOutTheBarsMenuAndPageAreaAroundTheSamePage)
{
    struct Layout {
        int width;
        bool sideBarShown;
        bool tabsInAppBar;  // otherwise at the bottom
        bool logo;
        int logoWidth;
        int dockWidth;  // 0: the side menu is in its closed drawer
    };
    const Layout layouts[] = {
        {1800, true, true, true, 150, 280},   {1200, true, true, true, 150, 200}, {1200, false, true, true, 150, 0},
        {960, true, true, true, 150, 160},    {959, true, true, true, 120, 0},    {768, true, true, true, 120, 0},
        {767, true, false, true, 767 / 4, 0}, {340, true, false, true, 85, 0},    {339, true, false, false, 0, 0},
    };
    // QPointer turns into null if the controller or page is deleted, so the identity checks at the
    // end of each step cannot compare against a dangling pointer.
    const QPointer<DashboardController> shellController = controller();
    const QPointer<QWidget> homePage = pageArea()->currentPage();
    ASSERT_TRUE(shellController && homePage);
    EXPECT_EQ(homePage->accessibleName(), "Home Page");

    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.width);
        global.isDesktopSideBarShown.set(layout.sideBarShown);
        resizeTo(layout.width);

        QWidget *appBar = part(QStringLiteral("customAppBar"));
        EXPECT_TRUE(appBar->isVisible());
        EXPECT_EQ(placeOf(appBar), QRect(0, 0, layout.width, 50));
        auto *topTabs = part<CustomTabBar>(QStringLiteral("topTabBar"));
        auto *bottomTabs = part<CustomTabBar>(QStringLiteral("bottomTabBar"));
        EXPECT_EQ(topTabs->isVisible(), layout.tabsInAppBar);
        EXPECT_EQ(bottomTabs->isVisible(), !layout.tabsInAppBar);
        EXPECT_EQ(part(QStringLiteral("appBarDate"))->isVisible(), layout.tabsInAppBar);
        if (layout.tabsInAppBar)
            EXPECT_EQ(topTabs->width(), layout.width * 47 / 100);
        for (CustomTabBar *bar : {topTabs, bottomTabs}) {
            ASSERT_EQ(bar->count(), 5);
            EXPECT_EQ(bar->tab(1)->accessibleName(), "Register/Enquiry");
        }
        QWidget *logo = part(QStringLiteral("appBarLogo"));
        EXPECT_EQ(logo->isVisible(), layout.logo);
        if (layout.logo)
            EXPECT_EQ(logo->width(), layout.logoWidth);

        // The page area fills what the bars and the docked menu leave, below the app bar.
        const QRect area = placeOf(pageArea());
        // The page area is the window height minus the 50 px app bar and, when tabs are at the
        // bottom, the bottom bar. At 1200 with a 200 px dock that gives QRect(200, 50, 1000,
        // kWindowHeight - 50).
        const int bottomBarHeight = layout.tabsInAppBar ? 0 : part(QStringLiteral("bottomBarArea"))->height();
        EXPECT_EQ(area,
                  QRect(layout.dockWidth, 50, layout.width - layout.dockWidth, kWindowHeight - 50 - bottomBarHeight));
        if (!layout.tabsInAppBar)
            EXPECT_EQ(placeOf(part(QStringLiteral("bottomBarArea"))).top(), area.bottom() + 1);

        QWidget *sideMenu = part(QStringLiteral("sideMenu"));
        EXPECT_EQ(sideMenu->isVisible(), layout.dockWidth > 0);
        if (layout.dockWidth > 0)
            EXPECT_EQ(placeOf(sideMenu), QRect(0, 50, layout.dockWidth, area.height()));
        auto &drawer = view()->scaffold().drawer();
        // Docking depends only on width, so at 1200 with the side bar hidden the drawer is still
        // docked and only the dock width is 0.
        EXPECT_EQ(drawer.isDocked(), layout.width >= 960);
        EXPECT_FALSE(drawer.isOpen());
        EXPECT_FALSE(view()->scaffold().endDrawer().isOpen());

        // Neither the shell nor its page is made again.
        EXPECT_EQ(controller(), shellController.data());
        EXPECT_EQ(pageArea()->currentPage(), homePage.data());
    }
}

// While isLoadingData is set, only the progress indicator shows; settle runs after each change so
// visibility is updated before it is read.
TEST_F(DashboardFrameTest, WhileTheWorkingDataLoadsOnlyTheProgressIndicatorShows)
{
    QWidget *loading = part(QStringLiteral("dashboardLoading"));
    QWidget *appBar = part(QStringLiteral("customAppBar"));
    global.isLoadingData.set(true);
    settle();
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(appBar->isVisible());
    EXPECT_FALSE(pageArea()->isVisible());
    EXPECT_FALSE(part(QStringLiteral("sideMenu"))->isVisible());

    global.isLoadingData.set(false);
    settle();
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(appBar->isVisible());
    EXPECT_TRUE(pageArea()->isVisible());
}

TEST_F(DashboardFrameTest, TheMenuButtonTogglesTheDockedMenuOnWideWindowsAndOpensTheDrawerOnNarrowOnes)
{
    auto *menuButton = part<QToolButton>(QStringLiteral("menuButton"));
    QWidget *sideMenu = part(QStringLiteral("sideMenu"));
    // The shell opens with the side bar shown at 1200, so the first click hides it and the second
    // shows it again. The page area's left edge moves between 0 and the 200 px dock.
    for (const bool shown : {false, true}) {
        click(menuButton);
        EXPECT_EQ(global.isDesktopSideBarShown.get(), shown);
        EXPECT_EQ(storedSideBarChoice(), shown);
        EXPECT_EQ(sideMenu->isVisible(), shown);
        EXPECT_EQ(placeOf(pageArea()).left(), shown ? 200 : 0);
        EXPECT_FALSE(view()->scaffold().drawer().isOpen());
    }

    // At 800 the click opens the drawer and keeps the flag true instead of toggling it, and the
    // menu is moved into the drawer's panel.
    resizeTo(800);
    ui::Drawer &drawer = view()->scaffold().drawer();
    click(menuButton);
    EXPECT_TRUE(global.isDesktopSideBarShown.get());
    EXPECT_TRUE(storedSideBarChoice());
    EXPECT_TRUE(drawer.isOpen());
    slideOver();
    EXPECT_TRUE(sideMenu->isVisible());
    EXPECT_EQ(sideMenu->parentWidget(), drawer.panel());
    EXPECT_EQ(placeOf(drawer.panel()).left(), 0);

    // A press beside the panel closes it; the drawer slides away and stops covering the page.
    QTest::mouseClick(&drawer, Qt::LeftButton, {}, QPoint(drawer.width() - 10, drawer.height() / 2));
    EXPECT_FALSE(drawer.isOpen());
    slideOver();
    EXPECT_FALSE(drawer.isVisible());

    // Widening with the drawer open docks the menu and closes the drawer.
    click(menuButton);
    resizeTo(1200);
    EXPECT_FALSE(drawer.isOpen());
    EXPECT_TRUE(sideMenu->isVisible());
    EXPECT_EQ(placeOf(sideMenu).left(), 0);
}

TEST_F(DashboardFrameTest, TheDrawerButtonsOpenTheRightHandDrawerInTheirMode)
{
    ui::Drawer &endDrawer = view()->scaffold().endDrawer();
    DashboardController *shell = controller();
    // Before any button is pressed the end drawer is in "setting" mode with its first tab titled
    // "Notify 1".
    EXPECT_EQ(shell->endDrawerMode.get(), "setting");
    EXPECT_EQ(shell->sideBarTab1Title.get(), "Notify 1");

    click(part(QStringLiteral("notificationButton")));
    EXPECT_TRUE(endDrawer.isOpen());
    EXPECT_EQ(shell->endDrawerMode.get(), "notify");
    EXPECT_EQ(shell->sideBarTotalTabs.get(), 1);
    EXPECT_EQ(shell->sideBarTab1Title.get(), "Notifications");
    EXPECT_FALSE(shell->isLoadingSideBarTab1.get());
    ASSERT_TRUE(shell->tabControllerSideBar);
    EXPECT_EQ(shell->tabControllerSideBar->length(), 1);
    slideOver();
    const QRect panel = placeOf(endDrawer.panel());
    // The panel sits on the right: its right edge is 1199 in the 1200 wide window.
    EXPECT_EQ(panel.right(), 1199);
    EXPECT_TRUE(part(QStringLiteral("rightSideBar"))->isVisible());

    // The account calls reach the shell through its contract to close what is open.
    DashboardContract *contract = state::Registry::instance().find<DashboardContract>();
    // The registered contract is the shell itself, so closeOpenDrawer closes the end drawer it
    // opened.
    ASSERT_EQ(contract, static_cast<DashboardContract *>(shell));
    contract->closeOpenDrawer();
    EXPECT_FALSE(endDrawer.isOpen());
    slideOver();

    click(part(QStringLiteral("settingsButton")));
    EXPECT_EQ(shell->endDrawerMode.get(), "setting");
    EXPECT_TRUE(endDrawer.isOpen());
}

TEST_F(DashboardFrameTest, ATabTapOpensItsPageInTheShellWhichLivesUntilItLeavesTheStack)
{
    const QPointer<DashboardController> shell = controller();
    ASSERT_TRUE(shell);
    auto *topTabs = part<CustomTabBar>(QStringLiteral("topTabBar"));
    auto *bottomTabs = part<CustomTabBar>(QStringLiteral("bottomTabBar"));

    // A side key is set first to show that a tab tap clears it.
    global.selectedSideKey.set(QStringLiteral("attendance"));
    click(topTabs->tab(1));
    EXPECT_EQ(router.currentRoute(), "/dashboard/register-enquiry");
    EXPECT_EQ(pageArea()->currentPage()->accessibleName(), "Register/Enquiry");
    EXPECT_EQ(global.selectedSideKey.get(), QString());
    EXPECT_EQ(shell->tabControllerMainBar->index(), 1);

    // Tapping the selected tab opens its page again.
    const QPointer<QWidget> first = pageArea()->currentPage();
    // Tapping the already selected tab builds a new page, so the page pointer changes while the
    // route stays the same.
    click(topTabs->tab(1));
    EXPECT_EQ(router.currentRoute(), "/dashboard/register-enquiry");
    EXPECT_NE(pageArea()->currentPage(), first.data());

    // The bottom tabs share the selection.
    resizeTo(500);
    click(bottomTabs->tab(3));
    EXPECT_EQ(router.currentRoute(), "/dashboard/active-expiring");
    EXPECT_EQ(shell->tabControllerMainBar->index(), 3);
    EXPECT_EQ(controller(), shell.data());

    // Leaving the shell closes its controller, which gives up its tabs and its contract.
    router.offAllNamed(QStringLiteral("/not-found"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!shell || shell->isClosed());
    if (shell) {
        EXPECT_FALSE(shell->tabControllerMainBar);
        EXPECT_FALSE(shell->tabControllerSideBar);
        EXPECT_FALSE(shell->zoomAnimationController);
    }
    EXPECT_EQ(state::Registry::instance().find<DashboardContract>(), nullptr);

    // Entering it again starts on the home tab with a controller of its own.
    router.offAllNamed(QStringLiteral("/dashboard"));
    settle();
    ASSERT_NE(controller(), nullptr);
    EXPECT_NE(controller(), shell.data());
    EXPECT_EQ(controller()->tabControllerMainBar->index(), 0);
    EXPECT_EQ(pageArea()->currentPage()->accessibleName(), "Home Page");
}

// After sign-in the home page, which has no control of its own, leaves the focus on the
// frame's first top tab, and Tab goes through the top bar as it is seen: Menu, the top
// tabs, Notifications, Settings.
TEST_F(DashboardFrameTest, TheFocusStartsOnTheHomeTabAndTabFollowsTheTopBarAsShown)
{
    // The window must be active for focusWidget to report the real focus. Re-entering /dashboard
    // and flushing deletes means the focus is set by a fresh shell.
    QWidget *window = router.view()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    router.offAllNamed(QStringLiteral("/dashboard"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    auto *tabs = part<CustomTabBar>(QStringLiteral("topTabBar"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), tabs->tab(0));

    QList<QWidget *> expected{part<QToolButton>(QStringLiteral("menuButton"))};
    for (int index = 0; index < tabs->count(); ++index)
        expected << tabs->tab(index);
    expected << part<QToolButton>(QStringLiteral("notificationButton"))
             << part<QToolButton>(QStringLiteral("settingsButton"));
    // Focus starts on the menu button with a Tab reason. Each Tab press must reach the next widget
    // in the visible order: menu, each top tab, notifications, settings.
    expected.first()->setFocus(Qt::TabFocusReason);
    for (qsizetype at = 1; at < expected.size(); ++at) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[at])
            << "press " << at << " reached " << QApplication::focusWidget()->objectName().toStdString();
    }
}
