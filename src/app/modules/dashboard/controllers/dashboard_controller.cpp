#include "app/modules/dashboard/controllers/dashboard_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/date_time_handler.h"
#include "platform/services/day_change.h"
#include "platform/state/registry.h"
#include "platform/ui/drawer.h"

namespace ferrowin::dashboard {

DashboardController::DashboardController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{}

DashboardController::~DashboardController()
{
    state::Registry::instance().remove<DashboardContract>(this);
}

void DashboardController::onInit()
{
    tabControllerSideBar = std::make_unique<ui::TabController>(1);
    zoomAnimationController = std::make_unique<ui::Tween>(kZoomDuration);
    tabControllerMainBar = std::make_unique<ui::TabController>(kMainTabs);
    state::Registry::instance().put<DashboardContract>(this);
    today.set(myTodayDate());
    dayChange = std::make_unique<services::DayChange>();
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
    co_await fetchSideBarBodyData(*this, 0, fetchSideBarTab1);
}

void DashboardController::openMainLeftDrawer()
{
    ui::Scaffold *scaffold = scaffoldKey.currentState();
    if (scaffold && !scaffold->drawer().isOpen())
        scaffold->drawer().open();
}

void DashboardController::openMainEndDrawer(const QString &mode)
{
    endDrawerMode.set(mode);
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
    if (ui::Scaffold *scaffold = scaffoldKey.currentState()) {
        scaffold->drawer().close();
        scaffold->endDrawer().close();
    }
}

}  // namespace ferrowin::dashboard

namespace ferrowin::dashboard {

void DashboardController::selectMainTab(int index)
{
    if (tabControllerMainBar)
        tabControllerMainBar->setIndex(index);
}

}  // namespace ferrowin::dashboard
