/*
 * Checks how ScreenRegistry collects what modules register: shell pages with their menu entries,
 * member pages with the buttons that open them, and sensitive keys for redaction. Each
 * registration is a callable that takes a registry, so the helpers below build such callables and
 * the tests run them in order on a fresh registry. shareRegistrations hands a registry's buttons
 * and sensitive keys to the shared layer, and the free functions memberSubPages, redactJson,
 * redactedBody and isRedactedKey then reflect what was handed over. appScreens builds the
 * program's full registry but does not hand it over.
 */
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/modules/auth/auth_module.h"
#include "app/modules/bizSettings/biz_settings_module.h"
#include "app/modules/memberMeasurements/member_measurements_module.h"
#include "app/modules/memberPlans/member_plans_module.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"
#include "support/stand_in_page.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace ferrowin;
using Json = nlohmann::ordered_json;

namespace {

// Registrations of bare screens, as a module would make them.
ModuleRegistration shellPage(QString route, std::optional<MenuEntry> menu = std::nullopt)
{
    // The lambda captures route and menu by value, so the registration can run after the caller's
    // arguments are gone, and more than once.
    return [=](ScreenRegistry &registry) {
        registry.addShellPage({.name = route, .page = ferrowin::test::standInPage(route)}, menu);
    };
}

// Unlike shellPage, the menu entry is required here, and the page is recorded as one that lists
// members, which listsMembers shows below.
ModuleRegistration memberList(QString route, MenuEntry menu)
{
    return [=](ScreenRegistry &registry) {
        registry.addMemberList({.name = route, .page = ferrowin::test::standInPage(route)}, menu);
    };
}

// Reduces sub-pages to their route segments so a whole order can be compared in one expectation.
QStringList segmentsOf(const std::vector<MemberSubPage> &pages)
{
    QStringList segments;
    for (const MemberSubPage &page : pages)
        segments << page.segment;
    return segments;
}

// Collects ids of one level only; children are not walked, so nested entries need their own call.
QStringList idsOf(const QList<ConnectedScreen> &entries)
{
    QStringList ids;
    for (const ConnectedScreen &entry : entries)
        ids << entry.id;
    return ids;
}

// Five registrations: /a as a top tab, a side group, /b inside that group, /c as a member list and
// /d with no menu. The tree gets three top-level entries in registration order (a, group, c), b
// nests under group, and /d has no entry at all.
TEST(ScreenRegistry, MenuEntriesKeepTheOrderOfTheirRegistrationsAndJoinTheirGroup)
{
    ScreenRegistry registry;
    shellPage(QStringLiteral("/a"), MenuEntry::topTab(QStringLiteral("a"), QStringLiteral("A"), {}))(registry);
    menuGroup(MenuEntry::side(QStringLiteral("group"), QStringLiteral("Group"), {}))(registry);
    shellPage(QStringLiteral("/b"),
              MenuEntry::inGroup(QStringLiteral("group"), QStringLiteral("b"), QStringLiteral("B"), {}))(registry);
    memberList(QStringLiteral("/c"), MenuEntry::side(QStringLiteral("c"), QStringLiteral("C"), {}))(registry);
    shellPage(QStringLiteral("/d"))(registry);

    const QList<ConnectedScreen> &tree = registry.menuTree();
    EXPECT_EQ(idsOf(tree), QStringList({"a", "group", "c"}));
    EXPECT_EQ(tree[0].placement, MenuPlacement::Top);
    EXPECT_EQ(tree[0].route, QStringLiteral("/a"));
    // A group is only a menu heading, so it carries no route.
    EXPECT_EQ(tree[1].route, std::nullopt);
    ASSERT_EQ(idsOf(tree[1].children), QStringList({"b"}));
    EXPECT_EQ(tree[1].children[0].placement, MenuPlacement::Sub);
    EXPECT_EQ(tree[1].children[0].route, QStringLiteral("/b"));

    // Four pages, /a, /b, /c and /d: the group adds no page, while /d adds a page without a menu
    // entry; index 2 is /c, the member list.
    ASSERT_EQ(registry.shellPages().size(), 4u);
    EXPECT_FALSE(registry.shellPages()[0].listsMembers);
    EXPECT_TRUE(registry.shellPages()[2].listsMembers);
    EXPECT_EQ(registry.shellPages()[3].definition.name, "/d");
}

// inGroup names a group that isn't registered yet, so the registration throws std::logic_error; a
// group must be registered before any entry that joins it.
TEST(ScreenRegistry, AnEntryBeforeItsGroupIsAProgrammingError)
{
    ScreenRegistry registry;
    EXPECT_THROW(shellPage(QStringLiteral("/b"), MenuEntry::inGroup(QStringLiteral("group"), QStringLiteral("b"),
                                                                    QStringLiteral("B"), {}))(registry),
                 std::logic_error);
}

// A member page's module registers the button that opens it; the shared layer shows what
// it is handed, and the program hands it the buttons of its modules in their order.
TEST(ScreenRegistry, MemberPagesRegisterTheButtonsTheRowsShow)
{
    ScreenRegistry plans;
    // The plans module registers two buttons, workout then nutrition, in that order.
    registerMemberPlansModule(plans);
    EXPECT_EQ(segmentsOf(plans.memberSubPages()), QStringList({Routes::MEMBER_WORKOUT, Routes::MEMBER_NUTRITION}));
    ScreenRegistry withoutButton;
    // A member page added without a button is still a page but gives no sub-page.
    withoutButton.addMemberPage(
        {.name = QStringLiteral("/member-x"), .page = ferrowin::test::standInPage(QStringLiteral("x"))});
    EXPECT_EQ(withoutButton.memberPages().size(), 1u);
    EXPECT_TRUE(withoutButton.memberSubPages().empty());

    // Once handed over, the shared buttons are exactly those of the plans registry.
    shareRegistrations(plans);
    EXPECT_EQ(segmentsOf(memberSubPages()), segmentsOf(plans.memberSubPages()));

    namespace icons = theme::icons;
    // The program's buttons in the order its modules register them; only subscriptions and
    // accounts take the root controller.
    const struct {
        QString segment;
        QString label;
        ui::Glyph icon;
        bool takesRootController;
    } shown[] = {
        {Routes::MEMBER_SUBSCRIPTION, QStringLiteral("Subscriptions"), icons::receipt(), true},
        {Routes::MEMBER_WORKOUT, QStringLiteral("Workout"), icons::running(), false},
        {Routes::MEMBER_NUTRITION, QStringLiteral("Nutrition"), icons::fitnessCenter(), false},
        {Routes::MEMBER_MEASUREMENTS, QStringLiteral("Measurements"), icons::tune(), false},
        {Routes::MEMBER_ATTENDANCE, QStringLiteral("Attendance"), icons::calendar(), false},
        {Routes::MEMBER_MEDIA, QStringLiteral("Media"), icons::photoAlbum(), false},
        {Routes::MEMBER_ACCOUNTS, QStringLiteral("Accounts"), icons::accountBalance(), true},
    };
    // Handing over the program's registry replaces the shared buttons with all seven listed above.
    shareRegistrations(appScreens());
    const std::vector<MemberSubPage> &pages = memberSubPages();
    ASSERT_EQ(pages.size(), std::size(shown));
    for (std::size_t at = 0; at < pages.size(); ++at) {
        EXPECT_EQ(pages[at].segment, shown[at].segment);
        // Each message names the segment so a failure points at its row.
        EXPECT_EQ(pages[at].label, shown[at].label) << shown[at].segment.toStdString();
        EXPECT_EQ(pages[at].icon.family, shown[at].icon.family) << shown[at].segment.toStdString();
        EXPECT_EQ(pages[at].icon.codePoint, shown[at].icon.codePoint) << shown[at].segment.toStdString();
        EXPECT_EQ(pages[at].takesRootController, shown[at].takesRootController) << shown[at].segment.toStdString();
    }
}

// Filling the program's registry hands nothing to the framework yet: the start-up does
// that, once, so the buttons the framework holds stay the ones last handed to it.
TEST(ScreenRegistry, FillingTheProgramsRegistryHandsNothingDown)
{
    ScreenRegistry plans;
    registerMemberPlansModule(plans);
    shareRegistrations(plans);
    // Building the program's registry after plans were shared leaves the shared buttons as they
    // were, though it holds more of them.
    const ScreenRegistry program = appScreens();
    ASSERT_GT(program.memberSubPages().size(), plans.memberSubPages().size());
    EXPECT_EQ(segmentsOf(memberSubPages()), segmentsOf(plans.memberSubPages()));
}

// A module's sensitive fields are redacted from the moment its registration is handed
// over, in JSON bodies and in text ones; the program's modules bring their own keys, and
// with them every key is redacted that the log and the reports must never carry.
TEST(ScreenRegistry, SensitiveKeysAreRedactedOnceTheirModuleRegistered)
{
    const Json body = {{"lockerCode", "4711"}, {"keep", 1}};
    ScreenRegistry locker;
    locker.addSensitiveKeys({"lockerCode"});
    // Adding a key to a registry alone redacts nothing; the body comes back unchanged until the
    // registry is shared.
    EXPECT_EQ(redactJson(body), body);
    shareRegistrations(locker);
    // After sharing, a JSON body loses the key entirely, while a form-encoded text body keeps the
    // key and has its value replaced by [redacted].
    EXPECT_EQ(redactJson(body).dump(), R"({"keep":1})");
    EXPECT_EQ(redactedBody("lockerCode=4711&keep=1"), "lockerCode=[redacted]&keep=1");

    const struct {
        const char *module;
        ModuleRegistration registration;
        std::vector<std::string> keys;
    } modules[] = {
        {"auth", registerAuthModule, {"resetPasswordNew", "resetPasswordConfirm"}},
        {"bizSettings", registerBizSettingsModule, {"mailPass", "appId", "appAuthId"}},
        {"memberMeasurements",
         registerMemberMeasurementsModule,
         {"measureMedical", "measureBloodPressure", "measureSugarLevel"}},
    };
    for (const auto &m : modules) {
        ScreenRegistry registry;
        // The master group is registered first so any entry of the module that joins it finds it;
        // sensitiveKeys must then equal the module's keys exactly and in order.
        menuGroup(MenuEntry::side(QStringLiteral("master"), QStringLiteral("Master"), {}))(registry);
        m.registration(registry);
        EXPECT_EQ(registry.sensitiveKeys(), m.keys) << m.module;
    }

    // The program's registry brings keys beyond these three modules, such as the sign-in ones;
    // measureWeight stays visible since only the listed measurement fields are redacted.
    shareRegistrations(appScreens());
    for (const char *key :
         {"loginPassword", "resetPasswordNew", "resetPasswordConfirm", "useNewPassword", "staffPassword",
          "memberPassword", "mailPass", "appId", "appAuthId", "otp", "token", "loginToken", "authorization", "password",
          "measureMedical", "measureBloodPressure", "measureSugarLevel"})
        EXPECT_TRUE(isRedactedKey(key)) << key;
    EXPECT_FALSE(isRedactedKey("measureWeight"));
}

}  // namespace
