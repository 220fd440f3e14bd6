/*
 * Assembles the dashboard shell and keeps it in step with the controller. A stacked layout swaps
 * between a centred progress indicator and the shell, following isLoadingData, and each time
 * loading ends both tab bars are refilled from the controller's menu. The window width decides
 * what the app bar shows, whether the bottom tab bar is visible and whether the side drawer is
 * docked, and it is rechecked on every resize. dashboardPage wraps the view in a page factory that
 * takes the route's controller and outlet.
 */
#include "app/modules/dashboard/views/dashboard_view.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/dashboard/controllers/dashboard_controller.h"
#include "app/modules/dashboard/views/custom_app_bar.h"
#include "app/modules/dashboard/views/custom_tab_bar.h"
#include "app/modules/dashboard/widgets/right_main_drawer.h"
#include "app/modules/dashboard/widgets/side_bar_options_list.h"
#include "app/theme/app_responsive.h"
#include "app/theme/theme_service.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/ui/circular_progress.h"
#include "platform/ui/drawer.h"
#include "platform/state/registry.h"
#include "platform/ui/scaffold.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace ferrowin::dashboard {
namespace {

// Bottom margin, in pixels, under the bottom tabs inside their area.
constexpr int kBottomSpace = 5;

// The drawers' contents keep the frame's names for their places.
QWidget *named(QWidget *content, const QString &name)
{
    content->setObjectName(name);
    return content;
}

// The box is created without a parent; it gets one once it is added to a layout, here the stacked
// layout.
QWidget *centred(QWidget *child, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

// Both tab bars share tabControllerMainBar, so a tap on either moves the one selection and
// repaints both, and then opens the tab through the controller. The lambdas hold the controller by
// reference, so it must outlive this view. m_bottomBar is declared before m_bottomTabs, so it
// already exists when passed as the bottom tabs' parent.
DashboardView::DashboardView(DashboardController &controller, nav::PageStackView *outlet, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_stack(new QStackedLayout(this)),
      m_loading(centred(new ui::CircularProgress, QStringLiteral("dashboardLoading"))),
      m_scaffold(new ui::Scaffold),
      m_appBar(new CustomAppBar(
          controller.tabControllerMainBar.get(),
          {.onTabTap = [&controller](int index) { controller.openTopTab(index); },
           .onMenu = [this] { onMenuPressed(); },
           .onNotify = [&controller] { controller.openMainEndDrawer(DashboardController::kNotifyMode); },
           .onSettings = [&controller] { controller.openMainEndDrawer(DashboardController::kSettingMode); }})),
      m_bottomBar(new QWidget),
      m_bottomTabs(new CustomTabBar(
          controller.tabControllerMainBar.get(), [&controller](int index) { controller.openTopTab(index); }, false,
          m_bottomBar))
{
    setObjectName(QStringLiteral("dashboardView"));
    setAccessibleName(QStringLiteral("Dashboard"));
    m_loading->setAccessibleName(QStringLiteral("Loading"));

    m_scaffold->setObjectName(QStringLiteral("dashboardScaffold"));
    m_scaffold->setAppBar(m_appBar, CustomAppBar::kHeight);
    // With a null outlet the scaffold is left without a body.
    if (outlet)
        m_scaffold->setBody(outlet);
    m_bottomBar->setObjectName(QStringLiteral("bottomBarArea"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground);
    m_bottomBar->setProperty("themeRole", QStringLiteral("bar"));
    auto *bottomLayout = new QVBoxLayout(m_bottomBar);
    bottomLayout->setContentsMargins(0, 0, 0, kBottomSpace);
    bottomLayout->addWidget(m_bottomTabs);
    m_scaffold->setBottomBar(m_bottomBar);
    m_scaffold->drawer().setContent(named(new dashboard::SideBarOptionsList(controller), QStringLiteral("sideMenu")));
    m_scaffold->endDrawer().setContent(named(new RightSideBarMain(controller), QStringLiteral("rightSideBar")));
    controller.scaffoldKey.attach(m_scaffold);

    m_shell = new WrapPageWithUnfocusSafeArea(true, m_scaffold);
    m_shell->setObjectName(QStringLiteral("dashboardShell"));
    // Loading is added first, so it is the current widget until showLoadState chooses by widget,
    // not by index.
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_shell);

    connect(&controller.isLoadingData(), &state::ObservableBase::changed, this, [this] { showLoadState(); });
    connect(&controller.today, &state::ObservableBase::changed, this,
            [this] { m_appBar->showDate(m_controller.today.get()); });
    // Each observable is also read once right after it is connected, so the view starts in the
    // current state instead of waiting for the first change.
    m_appBar->showDate(controller.today.get());
    connect(&controller.isDesktopSideBarShown(), &state::ObservableBase::changed, this,
            [this] { m_scaffold->setDockShown(m_controller.isDesktopSideBarShown().get()); });
    m_scaffold->setDockShown(controller.isDesktopSideBarShown().get());
    showLoadState();
    // width() here is whatever size the widget has at construction; the first resizeEvent runs
    // fitWidth again with the real width.
    fitWidth();
}

void DashboardView::resizeEvent(QResizeEvent *event)
{
    // The base class runs first, then the layout follows the new width.
    QWidget::resizeEvent(event);
    fitWidth();
}

void DashboardView::showLoadState()
{
    const bool loading = m_controller.isLoadingData().get();
    // Tabs are only rebuilt once data is present; while loading, the old buttons stay behind the
    // progress indicator.
    if (!loading)
        fillTabs();
    m_stack->setCurrentWidget(loading ? m_loading : m_shell);
}

// The menu lists are rebuilt by every working-data load.
void DashboardView::fillTabs()
{
    QStringList names;
    for (const ConnectedScreen &entry : m_controller.topMenuItems())
        names.append(entry.title);
    m_appBar->tabBar().setTabs(m_controller.topMenuIcons(), names);
    m_bottomTabs->setTabs(m_controller.topMenuIcons(), names);
    // Must follow setTabs, since the focus order is set on the freshly made buttons.
    m_appBar->orderTabsAsShown();
}

void DashboardView::fitWidth()
{
    const int windowWidth = width();
    m_appBar->fitWidth(windowWidth);
    // A width that is neither mobile nor desktop hides the bottom bar and leaves the side menu as
    // a floating drawer.
    m_bottomBar->setVisible(AppResponsiveWidget::isMobile(windowWidth));
    m_scaffold->setDrawerDocked(AppResponsiveWidget::isDesktop(windowWidth));
}

void DashboardView::onMenuPressed()
{
    // On desktop the side menu is docked, so Menu shows or hides it in place; on narrower widths
    // it opens the left drawer over the page.
    if (AppResponsiveWidget::isDesktop(width()))
        m_controller.toggleDesktopSideBar();
    else
        m_controller.openMainLeftDrawer();
}

}  // namespace ferrowin::dashboard

namespace ferrowin::dashboard {

nav::PageFactory dashboardPage()
{
    // Each call makes a new view; the page context must hold a DashboardController for this route.
    return [](const nav::PageContext &context) -> QWidget * {
        DashboardController &controller = context.controller<DashboardController>();
        return new DashboardView(controller, context.outlet());
    };
}

}  // namespace ferrowin::dashboard
