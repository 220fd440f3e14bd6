#pragma once

#include "app/dataModels/single_staff_info.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/navigation/common_models.h"
#include "app/lockedFiles/server/api_utils.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/glyph.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/tab_controller.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace ferrowin::services {
class DayChange;
}

namespace ferrowin::dashboard {

// The shell's controller: the selection of the top tabs, the drawers, the state of the
// right-hand drawer's notification panel, and today's date, which moves on at midnight
// while the shell stays open. It lives as
// long as the shell stays on the stack and is registered as the DashboardContract
// meanwhile.
class DashboardController final : public state::Controller, public DashboardContract, public HandedState {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    static inline const QString kSettingMode = QStringLiteral("setting");
    static inline const QString kNotifyMode = QStringLiteral("notify");
    static constexpr int kMainTabs = 5;
    static constexpr std::chrono::milliseconds kZoomDuration{200};

    explicit DashboardController(GlobalController &global, QObject *parent = nullptr);
    ~DashboardController() override;

    // Made by onInit and disposed by onClose; none before and after.
    std::unique_ptr<ui::TabController> tabControllerSideBar;
    std::unique_ptr<ui::Tween> zoomAnimationController;
    std::unique_ptr<ui::TabController> tabControllerMainBar;
    ui::ScaffoldKey scaffoldKey;
    std::unique_ptr<services::DayChange> dayChange;

    // The app bar's date, "y-MM-dd".
    state::Observable<QString> today;

    state::Observable<QString> endDrawerMode{kSettingMode};
    state::Observable<int> sideBarTotalTabs{0};
    state::Observable<QString> sideBarTab1Title{QStringLiteral("Notify 1")};
    Json fetchSideBarTab1 = Json::object();
    state::Observable<RecordList> sideBarTab1Data;
    ListDecoder sideBarTab1DataModel;

    // The notification panel's tab: loads for the moment its (empty) request takes.
    QCoro::Task<> fetchDataSideBarTab1();

    // What the shell shows of the application state. The working data loads: the shell
    // waits, and the menus are rebuilt when it has loaded.
    const state::Observable<bool> &isLoadingData() const;
    // The top tabs (a tab's index is its entry's index) with their icons, and the side
    // entries the access level allows.
    const QList<ConnectedScreen> &topMenuItems() const;
    const QList<ui::Glyph> &topMenuIcons() const;
    const QList<ConnectedScreen> &sideMenuItems() const;
    // The highlighted side entry's id ("" for none), and the choice of one.
    const state::Observable<QString> &selectedSideKey() const;
    void selectSideEntry(const QString &id);
    // Whether wide windows show the side bar, and the menu button's change of it.
    const state::Observable<bool> &isDesktopSideBarShown() const;
    void toggleDesktopSideBar();
    // A top tab was tapped: opens its page in the shell.
    void openTopTab(int index);
    // The last speed test's figure ("..." before the first), and a new test.
    const state::Observable<QString> &downloadSpeed() const;
    void startSpeedTest();
    // The signed-in staff member (none until the load has read it) and the installed
    // program's version ("" until the splash has read it), for the profile panel.
    const std::optional<models::single_staff_info::SingleStaffInfo> &staffInfo() const;
    QString installedVersion() const;

    void openMainLeftDrawer();
    void openMainEndDrawer(const QString &mode);
    void closeOpenDrawer() override;
    void selectMainTab(int index) override;

protected:
    void onInit() override;
    void onClose() override;
};

}  // namespace ferrowin::dashboard
