// Every kind of screen of the signed-in shell, built in each of the four themes, light and
// dark, and held to the layout check there: every text it shows reads against what is
// drawn behind it.

#include "app/dataModels/member_info.h"
#include "app/dynamicFiles/status_list_view.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/modules/bizSettings/views/biz_settings_view.h"
#include "app/modules/registerEnquiry/views/register_enquiry_rows.h"
#include "app/theme/theme_service.h"
#include "support/case_name.h"
#include "support/form_page_driver.h"
#include "support/shell_fixture.h"

#include <QToolButton>

#include <functional>

using namespace ferrowin;

namespace {

class ScreensInEveryTheme;

struct ScreenKind {
    const char *name;
    // Opens the screen in place of everything shown, in the theme in force.
    std::function<void(ScreensInEveryTheme &)> open;
};

void PrintTo(const ScreenKind &kind, std::ostream *out)
{
    *out << kind.name;
}

class ScreensInEveryTheme : public ::test::ShellScreenTest, public ::testing::WithParamInterface<ScreenKind> {
public:
    using ShellTest::global;
    using ShellTest::router;
    using ShellTest::settle;

    void TearDown() override
    {
        ThemeService::changeThemeMode(0);
        ShellScreenTest::TearDown();
    }

    void open(const QString &route, const nav::RouteArguments &arguments = {})
    {
        router.offAllNamed(route, arguments);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitUntilIdle();
    }

    // A member sub-page over the member list, for the club's first member.
    void openMemberPage(const QString &page)
    {
        open(kMemberList);
        const auto member = models::member_info::MemberInfo::fromJson(firstRecord("MemberInfo"));
        router.toNamed(kMemberList + page,
                       MemberPageArguments{kMemberList, 0, QVariant::fromValue(member.toJson())}.toArguments());
        waitUntilIdle();
    }

    // Until no list shows its skeleton and nothing is on its way to the server.
    void waitUntilIdle()
    {
        settle();
        EXPECT_EVENTUALLY(!global.isSubmitting.get() && !global.isLoadingBusiness.get() && !aListShowsItsSkeleton());
        EXPECT_TRUE(::test::settleRequests());
        settle();
    }

    bool aListShowsItsSkeleton() const
    {
        for (BaseTabDisplayArea *area : router.view()->findChildren<BaseTabDisplayArea *>()) {
            if (area->isVisible() && area->shown() == BaseTabDisplayArea::Shown::Skeleton)
                return true;
        }
        return false;
    }

    // Opens the rows shown, so that their actions and subscriptions are drawn too.
    template <typename Row>
    void expandShownRows()
    {
        for (Row *row : router.view()->findChildren<Row *>()) {
            if (row->isVisible())
                row->setExpanded(true);
        }
        settle();
    }

    // The form page of a list's Add New, on a screen ("/dashboard/...") or on a member
    // sub-page ("/member-...").
    void openNewForm(const QString &route)
    {
        if (route.startsWith(QStringLiteral("/dashboard")))
            open(route);
        else
            openMemberPage(route);
        // The page shown: a member sub-page stands over its list, which has an Add New of its own.
        QToolButton *add = nullptr;
        for (QToolButton *button : router.view()->findChildren<QToolButton *>(QStringLiteral("addNewButton")))
            add = button->isVisible() ? button : add;
        ASSERT_NE(add, nullptr);
        ASSERT_EVENTUALLY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_EVENTUALLY(::test::shownFormPage(*router.view()) && ::test::shownFormPage(*router.view())->form());
        waitUntilIdle();
    }

    // The business settings form of the first settings card, which opens a moment after
    // the tap.
    void openBusinessForm()
    {
        open(QStringLiteral("/dashboard/biz-settings"));
        auto *settings = router.view()->findChild<bizSettings::BizSettingsView *>();
        ASSERT_NE(settings, nullptr);
        QTest::mouseClick(settings->cards().at(0), Qt::LeftButton);
        clock.advance(std::chrono::milliseconds(600));
        ASSERT_EVENTUALLY(::test::shownFormPage(*router.view()) && ::test::shownFormPage(*router.view())->form());
        waitUntilIdle();
    }

    static inline const QString kMemberList = QStringLiteral("/dashboard/register-enquiry");
};

ScreenKind screen(const char *name, const char *route)
{
    const QString target = QString::fromLatin1(route);
    return {name, [target](ScreensInEveryTheme &t) { t.open(target); }};
}

ScreenKind statusList(const char *name, const char *route)
{
    const QString target = QString::fromLatin1(route);
    return {name, [target](ScreensInEveryTheme &t) {
                t.open(target);
                t.expandShownRows<StatusMemberCard>();
            }};
}

ScreenKind memberPage(const char *name, const char *page)
{
    const QString target = QString::fromLatin1(page);
    return {name, [target](ScreensInEveryTheme &t) { t.openMemberPage(target); }};
}

// The form of a screen's or a member sub-page's Add New, with its hints shown.
ScreenKind form(const char *name, const char *route)
{
    const QString target = QString::fromLatin1(route);
    return {name, [target](ScreensInEveryTheme &t) { ASSERT_NO_FATAL_FAILURE(t.openNewForm(target)); }};
}

const ScreenKind kScreenKinds[] = {
    screen("homePage", "/dashboard/home-page"),
    {"memberList",
     [](ScreensInEveryTheme &t) {
         t.open(ScreensInEveryTheme::kMemberList);
         t.expandShownRows<registerEnquiry::RegisterEnquiryTab1Display>();
     }},
    statusList("renewedPending", "/dashboard/renewed-pending"),
    statusList("activeExpiring", "/dashboard/active-expiring"),
    statusList("expiredNonactive", "/dashboard/expired-nonactive"),
    statusList("birthday", "/dashboard/birthday"),
    {"paymentRecord",
     [](ScreensInEveryTheme &t) {
         // Every payment of the demo club, so that rows are drawn.
         t.global.fromDate.set(QStringLiteral("2000-01-01"));
         t.global.toDate.set(QStringLiteral("2029-12-31"));
         t.open(QStringLiteral("/dashboard/payment-record"));
     }},
    screen("attendance", "/dashboard/attendance"),
    screen("generalNotes", "/dashboard/general-notes"),
    screen("assistantChat", "/dashboard/artificial-intelligence"),
    screen("presetGoals", "/dashboard/purpose"),
    screen("exercisePlans", "/dashboard/plan-exercise"),
    screen("packages", "/dashboard/pack-payments"),
    screen("staffLogins", "/dashboard/login-controls"),
    screen("businessSettings", "/dashboard/biz-settings"),
    form("noteForm", "/dashboard/general-notes"),
    form("newMemberForm", "/dashboard/register-enquiry"),
    form("measurementForm", "/member-measurements"),
    form("staffLoginForm", "/dashboard/login-controls"),
    {"businessForm", [](ScreensInEveryTheme &t) { ASSERT_NO_FATAL_FAILURE(t.openBusinessForm()); }},
    memberPage("memberSubscriptions", "/member-subscription"),
    memberPage("memberWorkout", "/member-workout"),
    memberPage("memberNutrition", "/member-nutrition"),
    memberPage("memberMeasurements", "/member-measurements"),
    memberPage("memberAttendance", "/member-attendance"),
    memberPage("memberMedia", "/member-media"),
    memberPage("memberLedger", "/member-accounts"),
};

TEST_P(ScreensInEveryTheme, EveryTextReadsInEachThemeAtEachWidth)
{
    for (std::size_t index = 0; index < ThemeService::themes().size(); ++index) {
        SCOPED_TRACE(ThemeService::themes()[index].name->name.toStdString());
        ThemeService::changeThemeMode(int(index));
        // Built anew in the theme, as a screen opened after the choice is.
        router.offAllNamed(QStringLiteral("/not-found"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NO_FATAL_FAILURE(GetParam().open(*this));
        // The floating add and save buttons float over the rows on purpose.
        for (const char *floating : {"addNewButton", "saveButton"})
            for (QWidget *widget : router.view()->findChildren<QWidget *>(QString::fromLatin1(floating)))
                ::test::declareOverlay(widget);
        expectShellLayoutSound([] { settle(); });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensInEveryTheme, ::testing::ValuesIn(kScreenKinds), ::test::caseName);

}  // namespace
