/*
 * Checks the route table that AppPages installs and the guards around it. The tests cover which
 * full names are registered, where the sign-in guard sends each request, how the access-level
 * check refuses pages, and how backToHome and returnToParentBase rebuild the stack. SetUp clears
 * storage, installs the pages with instant transitions and starts at /splash. Before each
 * navigation, arrange sets the three inputs the guard reads: a stored token, the sync date and the
 * known package version. Banners go to a recorder and are counted after each request. TearDown
 * clears storage again and flushes deferred deletes, so widgets closed in one test are gone before
 * the next.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "app/routes/page_access.h"
#include "app/stores/storage_helper.h"
#include "platform/navigation/router.h"
#include "platform/state/registry.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/tokens.h"

#include <QCoreApplication>
#include <QDate>
#include <gtest/gtest.h>

#include <optional>
#include <set>

using ferrowin::AppPages;
using ferrowin::BannerType;
using ferrowin::GlobalController;
using ferrowin::MemberPageArguments;
using ferrowin::Routes;
using ferrowin::StorageHelper;
using ferrowin::nav::PageStackView;
using ferrowin::nav::Router;

namespace {

// The states of global.syncDate that the guard tells apart: cleared, a past day, or the current
// day.
enum class LoadDate { None, Yesterday, Today };

// None gives an empty QString, used as a cleared date; the other two give the local current date,
// or the day before it, in yyyy-MM-dd form.
QString dateText(LoadDate date)
{
    switch (date) {
    case LoadDate::None:
        return {};
    case LoadDate::Yesterday:
        return QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    case LoadDate::Today:
        return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    // Reached only for a value outside the three enumerators, which then also counts as a cleared
    // date.
    return {};
}

class AppPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stores are opened before erase, which works on them.
        StorageHelper::openStores();
        StorageHelper::erase();
        // With no transition time, each navigation is finished when toNamed returns, which the
        // tests rely on when they read the route straight after.
        router.setTransitionDuration(0);
        AppPages::install(router, ::test::programScreens());
        router.offAllNamed(QStringLiteral("/splash"));
    }

    void TearDown() override
    {
        StorageHelper::erase();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A token issued 60 seconds earlier stands for a live sign-in, while erase clears all stored
    // data. A nullopt packageInfo means the installed version is unknown.
    void arrange(bool tokenStored, LoadDate date, bool versionKnown)
    {
        if (tokenStored)
            StorageHelper::write(QStringLiteral("token"), test::tokenIssuedSecondsAgo(60));
        else
            StorageHelper::erase();
        global.syncDate.set(dateText(date));
        global.packageInfo = versionKnown ? std::optional<QString>(QStringLiteral("1.0.0")) : std::nullopt;
    }

    // The titles of the shown page and of the page inside its nested navigator.
    std::pair<QString, QString> shownTitles() const
    {
        QWidget *page = router.view()->currentPage();
        auto *outlet = page->findChild<PageStackView *>(QStringLiteral("nestedNavigator"));
        // Pages without a nested navigator give an empty second title.
        return {page->accessibleName(), outlet ? outlet->currentPage()->accessibleName() : QString()};
    }

    // Members are constructed in declaration order, so the global controller and the banner
    // recorder exist before the router and are destroyed after it.
    GlobalController global{::test::programScreens().menuTree()};
    test::RecordingBannerPresenter banners;
    Router router;
};

// One guard request: the three arranged inputs, the route asked for, the route expected to be
// current afterwards, and the single expected banner text, if any.
struct GuardCase {
    const char *what;
    bool tokenStored;
    LoadDate loadDate;
    bool versionKnown;
    const char *requested;
    const char *reached;
    const char *banner;  // the one banner shown, or nullptr
};

TEST_F(AppPagesTest, SignInGuardSendsEachRequestWhereItBelongs)
{
    using enum LoadDate;
    // The rows fix the guard's order. An unknown version sends any guarded route to /network-issue
    // before the token is looked at. A cleared or past sync date with a token also goes there,
    // with the sync banner, while the shell itself skips that date check. With no token the guard
    // sends the request to login, carrying the full route in "then". Sign-in and unguarded routes
    // open as asked, and "/", unknown names and member sub-pages under a list without them fall
    // back to /splash.
    const std::vector<GuardCase> cases = {
        {"installed version unknown: nothing else is asked", true, Today, false, "/dashboard/home-page",
         "/network-issue", nullptr},
        {"installed version unknown, shell itself, signed out", false, None, false, "/dashboard", "/network-issue",
         nullptr},
        {"right after sign-in the load date is cleared", true, None, true, "/dashboard/home-page", "/network-issue",
         "Syncing Business Data"},
        {"a new calendar day", true, Yesterday, true, "/dashboard/payment-record", "/network-issue",
         "Syncing Business Data"},
        {"signed out with a stale date: no banner", false, Yesterday, true, "/dashboard/home-page", "/network-issue",
         nullptr},
        {"the shell itself whatever the date", true, Yesterday, true, "/dashboard", "/dashboard", nullptr},
        {"the shell signed out", false, None, true, "/dashboard", "/login?then=%2Fdashboard", nullptr},
        {"a child signed out keeps its query in the then query", false, Today, true,
         "/dashboard/register-enquiry?tab=1", "/login?then=%2Fdashboard%2Fregister-enquiry%3Ftab%3D1", nullptr},
        {"signed in and loaded today", true, Today, true, "/dashboard/home-page", "/dashboard/home-page", nullptr},
        {"a member sub-page", true, Today, true, "/dashboard/birthday/member-media", "/dashboard/birthday/member-media",
         nullptr},
        {"a return route with its tab query", true, Today, true, "/dashboard/pack-payments?tab=1",
         "/dashboard/pack-payments?tab=1", nullptr},
        {"sign-in routes are open when signed in", true, Today, true, "/login", "/login", nullptr},
        {"sign-in routes are open before the version is known", true, None, false, "/forget-otp", "/forget-otp",
         nullptr},
        {"unguarded routes", false, None, false, "/app-update", "/app-update", nullptr},
        {"\"/\" opens the splash", true, Today, true, "/", "/splash", nullptr},
        {"a name not in the table opens the splash", true, Today, true, "/dashboard/nowhere", "/splash", nullptr},
        {"no member sub-pages below a list without members", true, Today, true, "/dashboard/attendance/member-media",
         "/splash", nullptr},
    };
    for (const GuardCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts from /splash with an empty banner log, so the banner count belongs to
        // that request alone.
        router.offAllNamed(QStringLiteral("/splash"));
        banners.banners.clear();
        arrange(c.tokenStored, c.loadDate, c.versionKnown);
        router.toNamed(QString::fromUtf8(c.requested));
        EXPECT_EQ(router.currentRoute(), QString::fromUtf8(c.reached));
        if (c.banner) {
            // Exactly one banner is expected, which catches a guard that reports the same redirect
            // twice.
            ASSERT_EQ(banners.banners.size(), 1u);
            EXPECT_EQ(banners.banners[0].message, c.banner);
            EXPECT_EQ(banners.banners[0].type, BannerType::Info);
        } else {
            EXPECT_TRUE(banners.banners.empty());
        }
    }
}

// LOGIN_THEN percent-encodes the entire route, including "?", "=", "&" and spaces, so the router
// reads it back as one "then" parameter; "/dashboard/x?a=1&b=2 3" yields then equal to that whole
// string, not separate a and b parameters.
TEST_F(AppPagesTest, LoginThenEncodesTheWholeRouteAsOneQueryComponent)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"/dashboard", "/login?then=%2Fdashboard"},
        {"/dashboard/register-enquiry?tab=0", "/login?then=%2Fdashboard%2Fregister-enquiry%3Ftab%3D0"},
        {"/dashboard/x?a=1&b=2 3", "/login?then=%2Fdashboard%2Fx%3Fa%3D1%26b%3D2%203"},
    };
    for (const auto &[route, expected] : cases) {
        EXPECT_EQ(Routes::LOGIN_THEN(route), expected);
        router.toNamed(Routes::LOGIN_THEN(route));
        EXPECT_EQ(router.current().parameters, QVariantMap({{"then", route}}));
    }
}

TEST_F(AppPagesTest, EveryRouteOfTheTableIsRegisteredUnderItsFullName)
{
    const QStringList top = {"/not-found",  "/network-issue", "/app-update",  "/splash",       "/walkthrough",
                             "/login",      "/sign-up-init",  "/sign-up-otp", "/sign-up-form", "/forget-init",
                             "/forget-otp", "/forget-form",   "/dashboard"};
    const QStringList children = {
        "/common-area",     "/home-page",         "/register-enquiry",        "/renewed-pending",
        "/active-expiring", "/expired-nonactive", "/payment-record",          "/birthday",
        "/attendance",      "/general-notes",     "/artificial-intelligence", "/purpose",
        "/plan-exercise",   "/pack-payments",     "/login-controls",          "/biz-settings"};
    const QStringList memberLists = {"/register-enquiry", "/renewed-pending", "/active-expiring", "/expired-nonactive",
                                     "/birthday"};
    const QStringList memberActions = {"/common-area",         "/print",
                                       "/member-subscription", "/member-workout",
                                       "/member-nutrition",    "/member-measurements",
                                       "/member-attendance",   "/member-media",
                                       "/member-accounts"};
    QStringList names = top;
    for (const QString &child : children)
        names.append("/dashboard" + child);
    for (const QString &list : memberLists) {
        for (const QString &action : memberActions)
            names.append("/dashboard" + list + action);
    }
    // There are 13 top-level routes, 16 children of the shell, and 5 member lists times 9 member
    // actions, which makes 45, for 74 names in all.
    ASSERT_EQ(names.size(), 13 + 16 + 45);
    for (const QString &name : names)
        EXPECT_TRUE(router.hasRoute(name)) << name.toStdString();
    // routes() has one entry per top-level route; the children and member sub-pages are nested
    // below them.
    EXPECT_EQ(AppPages::routes(::test::programScreens()).size(), 13u);
    EXPECT_EQ(AppPages::MEMBER_ACTIONS(::test::programScreens()).size(), 9u);
    // The member actions exist only below the five member lists, not below other children or the
    // shell itself.
    EXPECT_FALSE(router.hasRoute("/dashboard/attendance/print"));
    EXPECT_FALSE(router.hasRoute("/dashboard/print"));

    // The shell and all below it carry the sign-in guard; a sub-page under any list is the same page.
    arrange(false, LoadDate::Today, true);
    // Signed out, every member sub-page, whichever list it sits under, ends on login.
    for (const QString &list : memberLists) {
        router.offAllNamed("/dashboard" + list + "/member-media");
        EXPECT_EQ(router.current().name, "/login");
    }
    arrange(true, LoadDate::Today, true);
    // The same member-media page opens under two different lists, shown in the shell's nested
    // navigator.
    for (const QString &list : {QStringLiteral("/birthday"), QStringLiteral("/register-enquiry")}) {
        router.offAllNamed("/dashboard" + list + "/member-media");
        EXPECT_EQ(shownTitles(), std::make_pair(QStringLiteral("Dashboard"), QStringLiteral("Member Media")));
    }
    // Opening the bare shell shows the home page inside it.
    router.offAllNamed(QStringLiteral("/dashboard"));
    EXPECT_EQ(shownTitles(), std::make_pair(QStringLiteral("Dashboard"), QStringLiteral("Home Page")));
}

// Registers itself as the PageAccess in the registry for its own lifetime, so the guard consults
// it. It records each route it is asked about and refuses only the routes listed in refused.
class RecordingPageAccess : public QObject, public ferrowin::PageAccess {
public:
    RecordingPageAccess() { ferrowin::state::Registry::instance().put<ferrowin::PageAccess>(this); }
    ~RecordingPageAccess() override { ferrowin::state::Registry::instance().remove<ferrowin::PageAccess>(this); }
    bool isPageAllowed(const QString &pageRoute) const override
    {
        asked.append(pageRoute);
        return !refused.contains(pageRoute);
    }
    QStringList refused;
    // Mutable because isPageAllowed is const but still has to record each question.
    mutable QStringList asked;
};

TEST_F(AppPagesTest, PagesTheAccessLevelRefusesStayClosedWithAWarning)
{
    RecordingPageAccess access;
    // The refused entries are child segments without the shell prefix, which matches what the
    // guard passes in.
    access.refused = {"/payment-record", "/birthday"};
    arrange(true, LoadDate::Today, true);
    router.offAllNamed(QStringLiteral("/dashboard/home-page"));
    const QStringList before = router.history();

    for (const QString &refused :
         {QStringLiteral("/dashboard/payment-record"), QStringLiteral("/dashboard/birthday/member-media?x=1")}) {
        banners.banners.clear();
        router.toNamed(refused);
        // A refused page leaves the history exactly as it was and adds one warning banner.
        EXPECT_EQ(router.history(), before) << refused.toStdString();
        ASSERT_EQ(banners.banners.size(), 1u);
        EXPECT_EQ(banners.banners[0].message, "Limited Access!");
        EXPECT_EQ(banners.banners[0].type, BannerType::Warning);
    }
    // offNamed replaces the current page; /attendance is not refused, so it opens.
    router.offNamed(QStringLiteral("/dashboard/attendance"));
    EXPECT_EQ(router.currentRoute(), "/dashboard/attendance");
    router.toNamed(QStringLiteral("/dashboard"));
    // Four questions were recorded: the bare shell asked for at the end adds none, and no query or
    // sub-page path reaches the access check.
    EXPECT_EQ(access.asked, QStringList({"/home-page", "/payment-record", "/birthday", "/attendance"}));

    // Signed out, the sign-in road comes first.
    arrange(false, LoadDate::Today, true);
    // Signed out, the request is redirected to login, with the route encoded in "then", whatever
    // the access level says.
    router.toNamed(QStringLiteral("/dashboard/payment-record"));
    EXPECT_EQ(router.currentRoute(), "/login?then=%2Fdashboard%2Fpayment-record");
}

TEST_F(AppPagesTest, BackToHomeRemovesThePagesAboveTheShell)
{
    arrange(true, LoadDate::Today, true);
    router.offAllNamed(QStringLiteral("/dashboard/home-page"));
    router.toNamed(QStringLiteral("/dashboard/register-enquiry"));
    router.toNamed(QStringLiteral("/not-found"));
    // backToHome is called with the not-found page above the shell and a list open inside it.
    ferrowin::backToHome();
    // The pages inside the shell close with their controllers: none stays under the home page.
    EXPECT_EQ(router.history(), QStringList({"/dashboard", "/dashboard/home-page"}));

    // With a single page on the root stack, that page stays under the shell.
    router.offAllNamed(QStringLiteral("/login"));
    // The sign-in screen ends the stored sign-in as it opens; signed in again here.
    arrange(true, LoadDate::Today, true);
    // Here the root stack holds only /login, which stays in place while the shell and home page
    // are pushed above it.
    ferrowin::backToHome();
    EXPECT_EQ(router.history(), QStringList({"/login", "/dashboard", "/dashboard/home-page"}));
}

// Carries a member's arguments to a sub-page and back, checking that the return builds a fresh
// list on the tab it came from.
TEST_F(AppPagesTest, MemberSubPageReturnsToItsListWithTheTab)
{
    arrange(true, LoadDate::Today, true);
    router.offAllNamed(QStringLiteral("/dashboard/home-page"));
    router.toNamed(QStringLiteral("/dashboard/active-expiring"));
    const QVariantMap member = {{"_id", "64f0c0ffee0000000000b001"}, {"memberName", "Asha"}};
    const MemberPageArguments given{QStringLiteral("/dashboard/active-expiring"), 1, member};
    // toArguments packs the parent route, the tab and the profile under the keys that read
    // expects.
    router.toNamed(QStringLiteral("/dashboard/active-expiring/member-accounts"), given.toArguments());

    // read gives nullopt unless all three arguments are present and well typed, so the ASSERT
    // stops the test before the dereferences.
    const std::optional<MemberPageArguments> read = MemberPageArguments::read(router.current().arguments);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->parentBase, given.parentBase);
    EXPECT_EQ(read->parentTab, 1);
    EXPECT_EQ(read->useProfileData, QVariant(member));

    ferrowin::returnToParentBase(*read);
    // A fresh list in the old one's place: no copy of it stays hidden under it.
    EXPECT_EQ(router.history(), QStringList({"/dashboard", "/dashboard/home-page", "/dashboard/active-expiring"}));
    // The fresh list gets only the tab, as its "tab" argument.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));
}

// read accepts only a map with all three keys and an integer parentTab; dropping any key, giving
// text for the tab, or passing an empty map each yield nullopt.
TEST(MemberPageArguments, AnyMissingArgumentMeansNone)
{
    const QVariantMap complete = {
        {"parentBase", "/dashboard/birthday"}, {"parentTab", 0}, {"useProfileData", QVariantMap()}};
    EXPECT_TRUE(MemberPageArguments::read(complete));
    for (const QString key :
         {QStringLiteral("parentBase"), QStringLiteral("parentTab"), QStringLiteral("useProfileData")}) {
        QVariantMap without = complete;
        without.remove(key);
        EXPECT_FALSE(MemberPageArguments::read(without)) << key.toStdString();
    }
    QVariantMap textTab = complete;
    textTab["parentTab"] = "first";
    EXPECT_FALSE(MemberPageArguments::read(textTab));
    EXPECT_FALSE(MemberPageArguments::read({}));
}

}  // namespace
