#include "app/routes/app_pages.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/auth_helper.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/modules/auth/bindings/login_binding.h"
#include "app/modules/auth/bindings/splash_binding.h"
#include "app/modules/auth/bindings/walkthrough_binding.h"
#include "app/modules/auth/views/login_view.h"
#include "app/modules/auth/views/splash_view.h"
#include "app/modules/auth/views/walkthrough_view.h"
#include "app/modules/dashboard/bindings/dashboard_binding.h"
#include "app/modules/dashboard/views/dashboard_view.h"
#include "app/modules/form_page/bindings/common_area_binding.h"
#include "app/modules/form_page/views/common_area_view.h"
#include "app/modules/home_page/bindings/home_page_binding.h"
#include "app/modules/home_page/views/home_page_view.h"
#include "app/modules/waiting/bindings/waiting_bindings.h"
#include "app/modules/waiting/views/app_update_view.h"
#include "app/modules/waiting/views/network_issue_view.h"
#include "app/modules/waiting/views/not_found_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/page_access.h"
#include "app/routes/placeholder_page.h"
#include "platform/navigation/lazy_binding.h"
#include "platform/navigation/router.h"
#include "platform/state/registry.h"

namespace ferrowin {
namespace {

const QString kParentBase = QStringLiteral("parentBase");
const QString kParentTab = QStringLiteral("parentTab");
const QString kUseProfileData = QStringLiteral("useProfileData");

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
    const GlobalController *global = GlobalController::find();
    // Until the splash has read the installed version nothing else is asked.
    if (!global || !global->packageInfo)
        return nav::GuardDecision::redirectTo(Routes::NETWORK_ISSUE);
    const bool signedIn = AuthHelper::isLoggedIn();
    const bool admitted = request.text == Routes::DASHBOARD || global->syncDate.get() == myTodayDate();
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

const std::vector<nav::RouteDefinition> &AppPages::MEMBER_ACTIONS()
{
    static const std::vector<nav::RouteDefinition> actions = {
        {.name = Routes::COMMON_AREA,
         .page = nav::controllerPage<commonArea::CommonAreaView, commonArea::CommonAreaController>(),
         .binding = std::make_shared<commonArea::CommonAreaBinding>()},
        {.name = Routes::PRINT, .page = placeholderPage(QStringLiteral("Print"))},
        {.name = Routes::MEMBER_SUBSCRIPTION, .page = placeholderPage(QStringLiteral("Member Subscription"))},
        {.name = Routes::MEMBER_WORKOUT, .page = placeholderPage(QStringLiteral("Member Workout"))},
        {.name = Routes::MEMBER_NUTRITION, .page = placeholderPage(QStringLiteral("Member Nutrition"))},
        {.name = Routes::MEMBER_MEASUREMENTS, .page = placeholderPage(QStringLiteral("Member Measurements"))},
        {.name = Routes::MEMBER_ATTENDANCE, .page = placeholderPage(QStringLiteral("Member Attendance"))},
        {.name = Routes::MEMBER_MEDIA, .page = placeholderPage(QStringLiteral("Member Media"))},
        {.name = Routes::MEMBER_ACCOUNTS, .page = placeholderPage(QStringLiteral("Member Accounts"))},
    };
    return actions;
}

const std::vector<nav::RouteDefinition> &AppPages::routes()
{
    static const std::vector<nav::RouteDefinition> table = {
        {.name = Routes::NOT_FOUND,
         .page = nav::plainPage<NotFoundView>(),
         .binding = std::make_shared<NotFoundBinding>()},
        {.name = Routes::NETWORK_ISSUE,
         .page = nav::controllerPage<NetworkIssueView, NetworkIssueController>(),
         .binding = std::make_shared<NetworkIssueBinding>()},
        {.name = Routes::APP_UPDATE,
         .page = nav::plainPage<AppUpdateView>(),
         .binding = std::make_shared<AppUpdateBinding>()},
        {.name = Routes::SPLASH,
         .page = nav::controllerPage<SplashView, SplashController>(),
         .binding = std::make_shared<SplashBinding>()},
        {.name = Routes::WALKTHROUGH,
         .page = nav::controllerPage<WalkthroughView, WalkthroughController>(),
         .binding = std::make_shared<WalkthroughBinding>(),
         .guards = notAuthorized()},
        {.name = Routes::LOGIN,
         .page = nav::controllerPage<LoginView, LoginController>(),
         .binding = std::make_shared<LoginBinding>(),
         .guards = notAuthorized()},
        {.name = Routes::SIGN_UP_INIT, .page = placeholderPage(QStringLiteral("Sign Up Init")), .guards = notAuthorized()},
        {.name = Routes::SIGN_UP_OTP, .page = placeholderPage(QStringLiteral("Sign Up Otp")), .guards = notAuthorized()},
        {.name = Routes::SIGN_UP_FORM, .page = placeholderPage(QStringLiteral("Sign Up Form")), .guards = notAuthorized()},
        {.name = Routes::FORGET_INIT, .page = placeholderPage(QStringLiteral("Forget Init")), .guards = notAuthorized()},
        {.name = Routes::FORGET_OTP, .page = placeholderPage(QStringLiteral("Forget Otp")), .guards = notAuthorized()},
        {.name = Routes::FORGET_FORM, .page = placeholderPage(QStringLiteral("Forget Form")), .guards = notAuthorized()},
        {.name = Routes::DASHBOARD,
         .page = dashboard::dashboardPage(),
         .binding = std::make_shared<dashboard::DashboardBinding>(),
         .guards = {std::make_shared<EnsureAuthorizedMiddleware>()},
         .children =
             {
                 {.name = Routes::COMMON_AREA,
                  .page = nav::controllerPage<commonArea::CommonAreaView, commonArea::CommonAreaController>(),
                  .binding = std::make_shared<commonArea::CommonAreaBinding>()},
                 {.name = Routes::HOME_PAGE,
                  .page = nav::controllerPage<homePage::HomePageView, homePage::HomePageController>(),
                  .binding = std::make_shared<homePage::HomePageBinding>()},
                 {.name = Routes::REGISTER_ENQUIRY,
                  .page = placeholderPage(QStringLiteral("Register Enquiry")),
                  .children = MEMBER_ACTIONS()},
                 {.name = Routes::RENEWED_PENDING,
                  .page = placeholderPage(QStringLiteral("Renewed Pending")),
                  .children = MEMBER_ACTIONS()},
                 {.name = Routes::ACTIVE_EXPIRING,
                  .page = placeholderPage(QStringLiteral("Active Expiring")),
                  .children = MEMBER_ACTIONS()},
                 {.name = Routes::EXPIRED_NONACTIVE,
                  .page = placeholderPage(QStringLiteral("Expired Nonactive")),
                  .children = MEMBER_ACTIONS()},
                 {.name = Routes::PAYMENT_RECORD, .page = placeholderPage(QStringLiteral("Payment Record"))},
                 {.name = Routes::BIRTHDAY,
                  .page = placeholderPage(QStringLiteral("Birthday")),
                  .children = MEMBER_ACTIONS()},
                 {.name = Routes::ATTENDANCE, .page = placeholderPage(QStringLiteral("Attendance"))},
                 {.name = Routes::GENERAL_NOTES, .page = placeholderPage(QStringLiteral("General Notes"))},
                 {.name = Routes::ARTIFICIAL_INTELLIGENCE,
                  .page = placeholderPage(QStringLiteral("Artificial Intelligence"))},
                 {.name = Routes::PURPOSE, .page = placeholderPage(QStringLiteral("Purpose"))},
                 {.name = Routes::PLAN_EXERCISE, .page = placeholderPage(QStringLiteral("Plan Exercise"))},
                 {.name = Routes::PACK_PAYMENTS, .page = placeholderPage(QStringLiteral("Pack Payments"))},
                 {.name = Routes::LOGIN_CONTROLS, .page = placeholderPage(QStringLiteral("Login Controls"))},
                 {.name = Routes::BIZ_SETTINGS, .page = placeholderPage(QStringLiteral("Biz Settings"))},
             },
         .initialChild = Routes::DASHBOARD_HOME_PAGE},
    };
    return table;
}

void AppPages::install(nav::Router &router)
{
    router.setRoutes(routes());
    router.setUnknownRoute(Routes::SPLASH);
}

void backToHome()
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamedUntil(Routes::DASHBOARD_HOME_PAGE, Routes::DASHBOARD);
}

std::optional<MemberPageArguments> MemberPageArguments::read(const nav::RouteArguments &arguments)
{
    const QString parentBase = arguments.value(kParentBase).toString();
    bool tabIsNumber = false;
    const int parentTab = arguments.value(kParentTab).toInt(&tabIsNumber);
    const QVariant member = arguments.value(kUseProfileData);
    if (parentBase.isEmpty() || !tabIsNumber || !member.isValid())
        return std::nullopt;
    return MemberPageArguments{parentBase, parentTab, member};
}

nav::RouteArguments MemberPageArguments::toArguments() const
{
    return {{kParentBase, parentBase}, {kParentTab, parentTab}, {kUseProfileData, useProfileData}};
}

void returnToParentBase(const MemberPageArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(arguments.parentBase, {{QStringLiteral("tab"), arguments.parentTab}});
}

}  // namespace ferrowin
