#pragma once

#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/navigation/common_models.h"
#include "platform/navigation/route_definition.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

// The button that opens a member page from the member rows and the subscription tile.
struct MemberAction {
    QString label;
    ui::Glyph icon;
    bool takesRootController = false;  // the page reloads the list after a save
};

// What the modules register: each route with the place it takes in the route tree, each
// menu entry, the member pages' buttons and the keys of the modules' sensitive fields.
// The route table (AppPages), the menu tree (GlobalController), the member rows' buttons
// and the redaction of logs and reports are built from it and hold nothing of their own.
// Order is registration order, in the table as in the menus and the rows.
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
    // A page about one member, mounted under each member list; with an action, the member
    // rows and the subscription tile offer a button that opens it.
    void addMemberPage(nav::RouteDefinition route, std::optional<MemberAction> action = std::nullopt);
    // A side-menu entry without a page of its own that holds the entries naming it as
    // their group. It must be registered before them.
    void addMenuGroup(MenuEntry group);
    // Keys of the module's records or forms whose values never reach the request log or a
    // crash report, wherever they stand in a body.
    void addSensitiveKeys(std::initializer_list<std::string_view> keys);

    const std::vector<TopRoute> &topRoutes() const { return m_topRoutes; }
    const std::vector<ShellPage> &shellPages() const { return m_shellPages; }
    const std::vector<nav::RouteDefinition> &memberPages() const { return m_memberPages; }
    const QList<ConnectedScreen> &menuTree() const { return m_menuTree; }
    const std::vector<MemberSubPage> &memberSubPages() const { return m_memberSubPages; }
    const std::vector<std::string> &sensitiveKeys() const { return m_sensitiveKeys; }

private:
    void addMenuEntry(const MenuEntry &entry, std::optional<QString> route);

    std::vector<TopRoute> m_topRoutes;
    std::vector<ShellPage> m_shellPages;
    std::vector<nav::RouteDefinition> m_memberPages;
    QList<ConnectedScreen> m_menuTree;
    std::vector<MemberSubPage> m_memberSubPages;
    std::vector<std::string> m_sensitiveKeys;
};

// One module's registration: it adds the module's routes, menu entries, member page
// buttons and sensitive keys.
using ModuleRegistration = std::function<void(ScreenRegistry &)>;

// The registration of a menu group (see ScreenRegistry::addMenuGroup).
ModuleRegistration menuGroup(MenuEntry group);

// Hands the shared layer what the modules registered for it: the member pages' buttons
// and the sensitive keys, which are redacted from then on. Run once the registry is
// filled, at start-up, before any screen opens or any request goes out.
void shareRegistrations(const ScreenRegistry &registry);

}  // namespace ferrowin
