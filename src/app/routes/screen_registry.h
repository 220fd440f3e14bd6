#pragma once

#include "app/lockedFiles/common_models.h"
#include "platform/navigation/route_definition.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ferrowin {

// A screen's entry in the shell's menus: its access key (the page map's key), title and
// icon. The entry's route is the page the screen registers it with.
struct MenuEntry {
    MenuPlacement placement = MenuPlacement::Side;
    QString id;
    QString title;
    ui::Glyph icon;
    QString group = {};  // for an entry inside a side group: the group's id

    static MenuEntry topTab(QString id, QString title, ui::Glyph icon);
    static MenuEntry side(QString id, QString title, ui::Glyph icon);
    static MenuEntry inGroup(QString group, QString id, QString title, ui::Glyph icon);
};

// What the modules register: each route with the place it takes in the route tree, and
// each menu entry. The route table (AppPages) and the menu tree (GlobalController) are
// built from it and hold nothing of their own. Order is registration order, in the
// table as in the menus.
class ScreenRegistry {
public:
    enum class TopRouteKind {
        Open,    // no guard: the waiting pages and the splash
        SignIn,  // the sign-in road, open signed in or not
        Shell,   // the shell, with the sign-in guard; every shell page hangs below it
    };
    struct TopRoute {
        nav::RouteDefinition definition;
        TopRouteKind kind;
    };
    struct ShellPage {
        nav::RouteDefinition definition;
        bool listsMembers;  // the member sub-pages hang below it
    };

    void addOpenRoute(nav::RouteDefinition route);
    void addSignInRoute(nav::RouteDefinition route);
    void addShell(nav::RouteDefinition route);
    // A page of the shell by its own segment, with its menu entry if it has one.
    void addShellPage(nav::RouteDefinition route, std::optional<MenuEntry> menu = std::nullopt);
    // A shell page that lists members: every member sub-page is mounted below it too.
    void addMemberList(nav::RouteDefinition route, std::optional<MenuEntry> menu = std::nullopt);
    // A page about one member, mounted under each member list.
    void addMemberPage(nav::RouteDefinition route);
    // A side-menu entry without a page of its own that holds the entries naming it as
    // their group. It must be registered before them.
    void addMenuGroup(MenuEntry group);

    const std::vector<TopRoute> &topRoutes() const { return m_topRoutes; }
    const std::vector<ShellPage> &shellPages() const { return m_shellPages; }
    const std::vector<nav::RouteDefinition> &memberPages() const { return m_memberPages; }
    const QList<ConnectedScreen> &menuTree() const { return m_menuTree; }

private:
    void addMenuEntry(const MenuEntry &entry, std::optional<QString> route);

    std::vector<TopRoute> m_topRoutes;
    std::vector<ShellPage> m_shellPages;
    std::vector<nav::RouteDefinition> m_memberPages;
    QList<ConnectedScreen> m_menuTree;
};

// One module's registration: it adds the module's routes and menu entries.
using ModuleRegistration = std::function<void(ScreenRegistry &)>;

// The registration of a menu group (see ScreenRegistry::addMenuGroup).
ModuleRegistration menuGroup(MenuEntry group);

}  // namespace ferrowin
