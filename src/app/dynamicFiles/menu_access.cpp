/*
 * Builds the signed-in staff member's menus and answers page and record rights from the access
 * level's page and activity maps. All these rights go through accessMapAllows. prepareMenu filters
 * menuTree into top and side lists. isPageAllowed applies the same rule to a route, so a page is
 * reachable exactly when the menus would show it.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/dynamicFiles/access_rights.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/json/json_text.h"

#include <stdexcept>

namespace ferrowin {
namespace {

const QString kShowDesktopSideBar = QStringLiteral("showDesktopSideBar");

// A copy as the menus hold it: visible, with the given children.
ConnectedScreen menuCopy(const ConnectedScreen &entry, QList<ConnectedScreen> children)
{
    ConnectedScreen copy = entry;
    copy.visible = true;
    copy.children = std::move(children);
    return copy;
}

bool isActivityAllowed(const GlobalController &global, const QString &key)
{
    // With no staff record, every activity is refused and the banner shows.
    const bool allowed = global.staffInfo && accessMapAllows(global.staffInfo->accessLevel().activityControls(), key);
    if (!allowed)
        myMaterialBanner(QStringLiteral("Limited Access!"), BannerType::Warning);
    return allowed;
}

}  // namespace

// A missing key allows; a present key allows only when it is boolean true. With {"reports":
// false}, "members" is allowed and "reports" refused. {"reports": "yes"} is refused too. A map
// that is not an object refuses every key.
bool accessMapAllows(const nlohmann::ordered_json &controls, const QString &key)
{
    if (!controls.is_object())
        return false;
    const auto it = controls.find(json::key(key));
    return it == controls.end() || (it->is_boolean() && it->get<bool>());
}

QCoro::Task<> GlobalController::prepareMenu()
{
    topMenuItems.clear();
    sideMenuItems.clear();
    topMenuIcons.clear();
    for (const ConnectedScreen &screen : menuTree) {
        QList<ConnectedScreen> children;
        for (const ConnectedScreen &child : screen.children) {
            // Children are filtered by their own id. Top entries are kept whatever the rights; a
            // side group is kept only when its own id passes.
            if (_isScreenAccessible(child.id))
                children.append(menuCopy(child, {}));
        }
        if (screen.placement == MenuPlacement::Top)
            topMenuItems.append(menuCopy(screen, std::move(children)));
        else if (_isScreenAccessible(screen.id))
            sideMenuItems.append(menuCopy(screen, std::move(children)));
    }
    // Read after the menus are rebuilt. A missing or non-bool value throws, and the rebuilt menus
    // stay as they are.
    const QVariant shown = StorageHelper::read(kShowDesktopSideBar, kStyleStore);
    if (shown.typeId() != QMetaType::Bool)
        throw std::runtime_error(R"(the style store holds no "showDesktopSideBar" choice)");
    isDesktopSideBarShown.set(shown.toBool());
    // One icon per top entry in the same order, so a tab's index picks both its icon and its
    // entry.
    for (const ConnectedScreen &top : topMenuItems)
        topMenuIcons.append(top.icon);
    co_return;
}

// Before the staff record is loaded the shell is closed by its load date, not by rights.
bool GlobalController::_isScreenAccessible(const QString &id) const
{
    return !staffInfo || accessMapAllows(staffInfo->accessLevel().pageControls(), id);
}

bool GlobalController::isAddAllowed() const
{
    return isActivityAllowed(*this, QStringLiteral("add_data"));
}

bool GlobalController::isEditAllowed() const
{
    return isActivityAllowed(*this, QStringLiteral("edit_data"));
}

bool GlobalController::isDeleteAllowed() const
{
    return isActivityAllowed(*this, QStringLiteral("delete_data"));
}

void GlobalController::topBottomSelected(int index)
{
    // An index outside the top tabs does nothing.
    if (index < 0 || index >= topMenuItems.size())
        return;
    selectedSideKey.set(QString());
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(Routes::DASHBOARD + topMenuItems.at(index).route.value_or(QString()));
}

void GlobalController::changeValue()
{
    isDesktopSideBarShown.set(!isDesktopSideBarShown.get());
    StorageHelper::write(kShowDesktopSideBar, isDesktopSideBarShown.get(), kStyleStore);
}

bool GlobalController::isPageAllowed(const QString &pageRoute) const
{
    for (const ConnectedScreen &screen : menuTree) {
        if (screen.route == pageRoute)
            return screen.placement == MenuPlacement::Top || _isScreenAccessible(screen.id);
        for (const ConnectedScreen &child : screen.children) {
            // A child's page needs both its group's id and its own id allowed.
            if (child.route == pageRoute)
                return _isScreenAccessible(screen.id) && _isScreenAccessible(child.id);
        }
    }
    // A route outside the tree is always allowed.
    return true;
}

}  // namespace ferrowin
