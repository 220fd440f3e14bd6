#include "app/routes/app_pages.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_routes.h"
#include "app/routes/page_access.h"
#include "app/routes/screen_registry.h"
#include "platform/navigation/router.h"
#include "platform/state/registry.h"

namespace ferrowin {
namespace {

// The shell child a route of the shell lies under, by its own segment: "/birthday" for
// "/dashboard/birthday/member-media"; "" for the shell itself.
QString shellChildOf(const QString &route)
{
    const QString below = route.mid(Routes::DASHBOARD.size());
    const qsizetype end = below.indexOf(u'/', 1);
    return end < 0 ? below : below.left(end);
}

bool isPageAllowed(const QString &route)
{
    const QString child = shellChildOf(route);
    if (child.isEmpty())
        return true;
    const PageAccess *access = state::Registry::instance().find<PageAccess>();
    return !access || access->isPageAllowed(child);
}

std::vector<std::shared_ptr<nav::RouteGuard>> notAuthorized()
{
    return {std::make_shared<NotAuthorizedMiddleware>()};
}

}  // namespace

// The route text is the request's whole text, its query included, so that a return
// route with "?tab=" reaches the sign-in page whole.
nav::GuardDecision EnsureAuthorizedMiddleware::redirectDelegate(const nav::RouteInfo &request)
{
    const WorkingDataState *working = state::Registry::instance().find<WorkingDataState>();
    // Until the splash has read the installed version nothing else is asked.
    if (!working || !working->isInstalledVersionKnown())
        return nav::GuardDecision::redirectTo(Routes::NETWORK_ISSUE);
    const bool signedIn = AuthHelper::isLoggedIn();
    const bool admitted = request.text == Routes::DASHBOARD || working->workingDataDate() == myTodayDate();
    if (!admitted) {
        // The network-issue page restarts at the splash, which loads the working data.
        if (signedIn)
            myMaterialBanner(QStringLiteral("Syncing Business Data"), BannerType::Info);
        return nav::GuardDecision::redirectTo(Routes::NETWORK_ISSUE);
    }
    if (!signedIn)
        return nav::GuardDecision::redirectTo(Routes::LOGIN_THEN(request.text));
    // The menus hide the pages the access level refuses; the route is held to it too.
    if (!isPageAllowed(request.name)) {
        myMaterialBanner(QStringLiteral("Limited Access!"), BannerType::Warning);
        return nav::GuardDecision::refuse();
    }
    return nav::GuardDecision::proceed();
}

const std::vector<nav::RouteDefinition> &AppPages::MEMBER_ACTIONS(const ScreenRegistry &screens)
{
    return screens.memberPages();
}

// Each route as its module registered it, with the guard of its place in the tree; the
// shell holds every shell page, and each member list every member sub-page.
std::vector<nav::RouteDefinition> AppPages::routes(const ScreenRegistry &screens)
{
    std::vector<nav::RouteDefinition> routes;
    for (const ScreenRegistry::TopRoute &top : screens.topRoutes()) {
        nav::RouteDefinition route = top.definition;
        switch (top.kind) {
        case ScreenRegistry::TopRouteKind::Open:
            break;
        case ScreenRegistry::TopRouteKind::SignIn:
            route.guards = notAuthorized();
            break;
        case ScreenRegistry::TopRouteKind::Shell:
            route.guards = {std::make_shared<EnsureAuthorizedMiddleware>()};
            for (const ScreenRegistry::ShellPage &page : screens.shellPages()) {
                route.children.push_back(page.definition);
                if (page.listsMembers)
                    route.children.back().children = MEMBER_ACTIONS(screens);
            }
            break;
        }
        routes.push_back(std::move(route));
    }
    return routes;
}

void AppPages::install(nav::Router &router, const ScreenRegistry &screens)
{
    router.setRoutes(routes(screens));
    router.setUnknownRoute(Routes::SPLASH);
    installSystemBack(router.view());
}

}  // namespace ferrowin
