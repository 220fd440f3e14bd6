/*
 * Collects what the modules register, in registration order: top routes tagged with their kind,
 * shell pages flagged when they list members, member pages with their optional buttons, menu
 * entries and sensitive keys. Menu entries land in a tree whose root holds top and side entries
 * and whose groups hold sub entries, so a group must be added before any entry that names it.
 * shareRegistrations hands the buttons and keys on once filling is done.
 */
#include "app/routes/screen_registry.h"

#include "app/lockedFiles/server/request_redaction.h"

#include <algorithm>
#include <stdexcept>

namespace ferrowin {
MenuEntry MenuEntry::topTab(QString id, QString title, ui::Glyph icon)
{
    return {MenuPlacement::Top, std::move(id), std::move(title), std::move(icon)};
}

MenuEntry MenuEntry::side(QString id, QString title, ui::Glyph icon)
{
    return {MenuPlacement::Side, std::move(id), std::move(title), std::move(icon)};
}

MenuEntry MenuEntry::inGroup(QString group, QString id, QString title, ui::Glyph icon)
{
    // Only inGroup sets group; topTab and side leave it empty.
    return {MenuPlacement::Sub, std::move(id), std::move(title), std::move(icon), std::move(group)};
}

void ScreenRegistry::addOpenRoute(nav::RouteDefinition route)
{
    m_topRoutes.push_back({std::move(route), TopRouteKind::Open});
}

void ScreenRegistry::addSignInRoute(nav::RouteDefinition route)
{
    m_topRoutes.push_back({std::move(route), TopRouteKind::SignIn});
}

void ScreenRegistry::addShell(nav::RouteDefinition route)
{
    m_topRoutes.push_back({std::move(route), TopRouteKind::Shell});
}

void ScreenRegistry::addShellPage(nav::RouteDefinition route, std::optional<MenuEntry> menu)
{
    // The menu entry is added before route is moved, since it reads route.name.
    if (menu)
        addMenuEntry(*menu, route.name);
    m_shellPages.push_back({std::move(route), false});
}

void ScreenRegistry::addMemberList(nav::RouteDefinition route, std::optional<MenuEntry> menu)
{
    if (menu)
        addMenuEntry(*menu, route.name);
    m_shellPages.push_back({std::move(route), true});
}

void ScreenRegistry::addMemberPage(nav::RouteDefinition route, std::optional<MemberAction> action)
{
    // route.name is read for the button before the route is moved into the list.
    if (action)
        m_memberSubPages.push_back({route.name, action->label, action->icon, action->takesRootController});
    m_memberPages.push_back(std::move(route));
}

void ScreenRegistry::addMenuGroup(MenuEntry group)
{
    addMenuEntry(group, std::nullopt);
}

void ScreenRegistry::addSensitiveKeys(std::initializer_list<std::string_view> keys)
{
    // Each view is copied into an owned string, so callers may pass temporaries.
    for (std::string_view key : keys)
        m_sensitiveKeys.emplace_back(key);
}

void ScreenRegistry::addMenuEntry(const MenuEntry &entry, std::optional<QString> route)
{
    // The menu entry keeps its own copy of the route name; a group has none.
    ConnectedScreen screen{entry.placement, true, entry.id, entry.title, std::move(route), entry.icon, {}};
    if (entry.placement != MenuPlacement::Sub) {
        m_menuTree.append(std::move(screen));
        return;
    }
    // Only root entries are searched, by id; with duplicate ids the first one wins.
    const auto group = std::find_if(m_menuTree.begin(), m_menuTree.end(),
                                    [&](const ConnectedScreen &candidate) { return candidate.id == entry.group; });
    // A registration list in the wrong order is a programming error, found by any test.
    if (group == m_menuTree.end())
        throw std::logic_error("the menu entry " + entry.id.toStdString() + " names the group "
                               + entry.group.toStdString() + ", which is not registered before it");
    group->children.append(std::move(screen));
}

ModuleRegistration menuGroup(MenuEntry group)
{
    // The entry is copied into the registration, so it can run after the caller's value is gone.
    return [group](ScreenRegistry &registry) { registry.addMenuGroup(group); };
}

void shareRegistrations(const ScreenRegistry &registry)
{
    useMemberSubPages(registry.memberSubPages());
    redactKeys(registry.sensitiveKeys());
}

}  // namespace ferrowin
