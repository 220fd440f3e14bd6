/*
 * onInit creates the tab controllers and zoom tween, registers this object as the
 * DashboardContract, and starts a day-change watcher that keeps today current. onClose undoes
 * these steps, leaving the owned pointers null. Most accessors only forward to the
 * GlobalController's shared state. Drawer actions go through scaffoldKey's current scaffold, and
 * do nothing when no scaffold is attached.
 */
#include "app/modules/dashboard/controllers/dashboard_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/modules/dashboard/controllers/speed_test.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "platform/services/day_change.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/drawer.h"

namespace ferrowin::dashboard {

DashboardController::DashboardController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{}

DashboardController::~DashboardController()
{
    // Removal is repeated here so the registry keeps no pointer to this object once it is
    // destroyed, whether or not onClose ran.
    state::Registry::instance().remove<DashboardContract>(this);
}

void DashboardController::onInit()
{
    // The side bar starts with one tab; openMainEndDrawer replaces this controller when the
    // notification mode sets its own tab count.
    tabControllerSideBar = std::make_unique<ui::TabController>(1);
    zoomAnimationController = std::make_unique<ui::Tween>(kZoomDuration);
    tabControllerMainBar = std::make_unique<ui::TabController>(kMainTabs);
    state::Registry::instance().put<DashboardContract>(this);
    today.set(myTodayDate());
    dayChange = std::make_unique<services::DayChange>();
    // The old date is read before today is overwritten, so the global controller receives both the
    // old and the new day.
    connect(dayChange.get(), &services::DayChange::dayChanged, this, [this] {
        const QString previous = today.get();
        today.set(myTodayDate());
        global().moveOnToDay(previous, today.get());
    });
}

void DashboardController::onClose()
{
    state::Registry::instance().remove<DashboardContract>(this);
    dayChange.reset();
    tabControllerSideBar.reset();
    tabControllerMainBar.reset();
    zoomAnimationController.reset();
}

QCoro::Task<> DashboardController::fetchDataSideBarTab1()
{
    // Loads side-bar tab index 0 with the fetchSideBarTab1 request body.
    co_await fetchSideBarBodyData(*this, 0, fetchSideBarTab1);
}

void DashboardController::openMainLeftDrawer()
{
    ui::Scaffold *scaffold = scaffoldKey.currentState();
    // Opens only when a scaffold is attached and its drawer is not already open.
    if (scaffold && !scaffold->drawer().isOpen())
        scaffold->drawer().open();
}

void DashboardController::openMainEndDrawer(const QString &mode)
{
    endDrawerMode.set(mode);
    // Only notify mode reshapes the side bar: one "Notifications" tab, a new tab controller sized
    // to it, and loading cleared at once. Other modes only set endDrawerMode.
    if (mode == kNotifyMode) {
        sideBarTotalTabs.set(1);
        sideBarTab1Title.set(QStringLiteral("Notifications"));
        tabControllerSideBar = std::make_unique<ui::TabController>(sideBarTotalTabs.get());
        isLoadingSideBarTab1.set(false);
    }
    ui::Scaffold *scaffold = scaffoldKey.currentState();
    if (scaffold && !scaffold->endDrawer().isOpen())
        scaffold->endDrawer().open();
}

void DashboardController::closeOpenDrawer()
{
    // Closes both drawers together; does nothing when no scaffold is attached.
    if (ui::Scaffold *scaffold = scaffoldKey.currentState()) {
        scaffold->drawer().close();
        scaffold->endDrawer().close();
    }
}

}  // namespace ferrowin::dashboard

namespace ferrowin::dashboard {

void DashboardController::selectMainTab(int index)
{
    // The tab controller is null before onInit and after onClose, so a selection at those times is
    // ignored.
    if (tabControllerMainBar)
        tabControllerMainBar->setIndex(index);
}

const state::Observable<bool> &DashboardController::isLoadingData() const
{
    return global().isLoadingData;
}

const QList<ConnectedScreen> &DashboardController::topMenuItems() const
{
    return global().topMenuItems;
}

const QList<ui::Glyph> &DashboardController::topMenuIcons() const
{
    return global().topMenuIcons;
}

const QList<ConnectedScreen> &DashboardController::sideMenuItems() const
{
    return global().sideMenuItems;
}

const state::Observable<QString> &DashboardController::selectedSideKey() const
{
    return global().selectedSideKey;
}

void DashboardController::selectSideEntry(const QString &id)
{
    global().selectedSideKey.set(id);
}

const state::Observable<bool> &DashboardController::isDesktopSideBarShown() const
{
    return global().isDesktopSideBarShown;
}

void DashboardController::toggleDesktopSideBar()
{
    global().changeValue();
}

void DashboardController::openTopTab(int index)
{
    global().topBottomSelected(index);
}

const state::Observable<QString> &DashboardController::downloadSpeed() const
{
    return global().downloadSpeed;
}

void DashboardController::startSpeedTest()
{
    // The test runs detached; testDownloadSpeed itself returns at once if a test is already
    // running.
    async::spawn(testDownloadSpeed(global()));
}

const std::optional<models::single_staff_info::SingleStaffInfo> &DashboardController::staffInfo() const
{
    return global().staffInfo;
}

QString DashboardController::installedVersion() const
{
    // packageInfo is optional; while it is unset the version reads as an empty string.
    return global().packageInfo.value_or(QString());
}

}  // namespace ferrowin::dashboard
