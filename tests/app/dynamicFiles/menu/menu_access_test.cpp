#include "app/dynamicFiles/global_controller.h"
#include "app/stores/storage_helper.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <stdexcept>

using namespace ferrowin;
using Json = nlohmann::ordered_json;

namespace {

// kTopIds and kTopRoutes run in parallel: the tab at index i must carry kTopRoutes[i], and opening
// that tab navigates to it prefixed with /dashboard.
const QStringList kTopIds = {"home", "registerEnquiry", "renewedPending", "activeExpiring", "expiredNonactive"};
const QStringList kTopRoutes = {"/home-page", "/register-enquiry", "/renewed-pending", "/active-expiring",
                                "/expired-nonactive"};
// The master group's entries in menuTree order, which every level keeps in the tree.
const QStringList kMasterChildren = {"purpose", "planExercise", "packPayments", "loginControls", "bizSettings"};

// The side menu as ids, a group followed by its entries in brackets: "master[purpose,...]".
QStringList sideOutline(const QList<ConnectedScreen> &entries)
{
    QStringList outline;
    for (const ConnectedScreen &entry : entries) {
        // Every entry the side menu lists must be visible, so a refused page has to be left out of
        // the list and not kept hidden in it.
        EXPECT_TRUE(entry.visible) << entry.id.toStdString();
        // An entry without a route is taken as a group and written with its children's ids, so an
        // allowed group whose entries were all refused shows as "master[]".
        if (!entry.route) {
            QStringList children;
            for (const ConnectedScreen &child : entry.children)
                children << child.id;
            outline << entry.id + u'[' + children.join(u',') + u']';
        } else {
            EXPECT_TRUE(entry.children.isEmpty()) << entry.id.toStdString();
            outline << entry.id;
        }
    }
    return outline;
}

QStringList idsOf(const QList<ConnectedScreen> &entries)
{
    QStringList ids;
    for (const ConnectedScreen &entry : entries)
        ids << entry.id;
    return ids;
}

struct Rights {
    bool add, edit, remove;
};

class MenuAccessTest : public ::test::SignedInClient {
protected:
    void giveLevel(const Json &pageControls, const Json &activityControls)
    {
        // Starts from the first seeded staff record, so the other fields SingleStaffInfo reads
        // stay valid, and replaces only the two maps.
        Json staff = firstRecord("AdminStaff");
        staff["accessLevel"]["pageControls"] = pageControls;
        staff["accessLevel"]["activityControls"] = activityControls;
        // Setting staffInfo does not rebuild the menus by itself; every caller follows it with
        // prepare().
        global.staffInfo = models::single_staff_info::SingleStaffInfo::fromJson(staff);
    }

    // A failure of the preparation comes out as an exception, which the side-bar test expects when
    // the stored choice is missing.
    void prepare() { ::test::finish(global.prepareMenu()); }

    // Asks the three rights and counts the warning banners the refusals showed.
    Rights askRights()
    {
        // The recorder is cleared first so that only these three questions' banners are counted;
        // rights of {true, false, false} must show exactly two banners.
        banners.banners.clear();
        const Rights rights{global.isAddAllowed(), global.isEditAllowed(), global.isDeleteAllowed()};
        const int refused = int(!rights.add) + int(!rights.edit) + int(!rights.remove);
        EXPECT_EQ(banners.banners.size(), std::size_t(refused));
        for (const ::test::ShownBanner &banner : banners.banners) {
            EXPECT_EQ(banner.message, "Limited Access!");
            EXPECT_EQ(banner.type, BannerType::Warning);
        }
        return rights;
    }

    // Every page the menus offer opens, and no page they leave out.
    void expectRouteGuardAgreesWithMenus()
    {
        // The offered routes start from the top tabs, which every level keeps, and then add each
        // routed side entry and each entry under a group.
        QStringList offered = kTopRoutes;
        for (const ConnectedScreen &entry : global.sideMenuItems) {
            if (entry.route)
                offered << *entry.route;
            // Entries under a group are dereferenced without a check, so each of them must carry a
            // route.
            for (const ConnectedScreen &child : entry.children)
                offered << *child.route;
        }
        // The whole menuTree is walked, so pages the level hid are checked to be refused as well
        // as offered pages to be allowed.
        for (const ConnectedScreen &entry : global.menuTree) {
            QList<ConnectedScreen> pages = entry.children;
            pages.prepend(entry);
            for (const ConnectedScreen &page : pages) {
                if (page.route)
                    EXPECT_EQ(global.isPageAllowed(*page.route), offered.contains(*page.route))
                        << page.route->toStdString();
            }
        }
        // Pages outside the menu tree are not held to page rights.
        EXPECT_TRUE(global.isPageAllowed(QStringLiteral("/common-area")));
    }

    // The five top tabs whatever the level, the side menu it allows, the guard agreeing
    // with both, and the rights with their banners.
    void expectMenusAndRights(const QStringList &side, Rights expected)
    {
        expectFixedTopTabs();
        EXPECT_EQ(sideOutline(global.sideMenuItems), side);
        expectRouteGuardAgreesWithMenus();
        const Rights rights = askRights();
        EXPECT_EQ(rights.add, expected.add);
        EXPECT_EQ(rights.edit, expected.edit);
        EXPECT_EQ(rights.remove, expected.remove);
    }

    void expectFixedTopTabs()
    {
        EXPECT_EQ(idsOf(global.topMenuItems), kTopIds);
        // The icon list runs parallel to the tab list; this size check guards the indexing below.
        ASSERT_EQ(global.topMenuIcons.size(), global.topMenuItems.size());
        for (qsizetype index = 0; index < global.topMenuItems.size(); ++index) {
            EXPECT_EQ(global.topMenuItems[index].route, kTopRoutes[index]);
            EXPECT_EQ(global.topMenuIcons[index].text(), global.topMenuItems[index].icon.text());
            EXPECT_FALSE(global.topMenuIcons[index].isNull());
        }
    }
};

struct LoginCase {
    const char *name;
    // A plain function pointer; the captureless lambdas in kLoginCases convert to it and pick that
    // login's contact from the demo account.
    QString (*contact)(const ferrowin::test::StandinServer::DemoAccount &);
    QStringList side;
    Rights rights;
};

// The levels the demo club gives its logins: an empty page map with every activity
// allowed, and the front desk's level that hides four pages and allows only adding.
const LoginCase kLoginCases[] = {
    {"administrator",
     [](const auto &demo) { return demo.adminContact; },
     {"paymentRecord", "birthday", "attendance", "generalNotes", "artificialIntelligence",
      "master[purpose,planExercise,packPayments,loginControls,bizSettings]"},
     {true, true, true}},
    {"limited",
     [](const auto &demo) { return demo.limitedContact; },
     {"birthday", "attendance", "generalNotes", "master[purpose,planExercise,packPayments]"},
     {true, false, false}},
};

}  // namespace

TEST_F(MenuAccessTest, TheWorkingDataLoadFiltersTheMenusByTheSignedInLevel)
{
    // Both logins run on one fixture, so the second load must replace the menus and rights that
    // the first one built.
    for (const LoginCase &login : kLoginCases) {
        SCOPED_TRACE(login.name);
        const QString signedIn = server.signIn(login.contact(server.demoAccount()));
        ASSERT_FALSE(signedIn.isEmpty());
        StorageHelper::write(QStringLiteral("token"), signedIn);
        ASSERT_TRUE(::test::finish(global.fetchInitData()));

        expectMenusAndRights(login.side, login.rights);
    }
}

TEST_F(MenuAccessTest, PageAndActivityMapsAreReadKeyByKey)
{
    struct Case {
        const char *name;
        Json pages;
        Json activities;
        QStringList side;
        Rights rights;
    };
    // An object with no keys, which the first case shows allows every page and every activity.
    const Json noKeys = Json::object();
    // In the last case "yes" and 1 hide attendance and purpose, null and "true" refuse add and
    // edit, and the absent delete_data stays allowed.
    const Case cases[] = {
        {"missing keys allow everything",
         noKeys,
         noKeys,
         {"paymentRecord", "birthday", "attendance", "generalNotes", "artificialIntelligence",
          "master[purpose,planExercise,packPayments,loginControls,bizSettings]"},
         {true, true, true}},
        {"a refused top tab stays a tab",
         {{"registerEnquiry", false}, {"home", false}, {"birthday", false}},
         {{"delete_data", false}},
         {"paymentRecord", "attendance", "generalNotes", "artificialIntelligence",
          "master[purpose,planExercise,packPayments,loginControls,bizSettings]"},
         {true, true, false}},
        {"a refused group hides its allowed entries",
         {{"master", false}, {"purpose", true}, {"bizSettings", true}},
         {{"add_data", false}, {"edit_data", true}},
         {"paymentRecord", "birthday", "attendance", "generalNotes", "artificialIntelligence"},
         {false, true, true}},
        {"an allowed group with every entry refused stays, empty",
         {{"master", true},
          {"purpose", false},
          {"planExercise", false},
          {"packPayments", false},
          {"loginControls", false},
          {"bizSettings", false}},
         {{"add_data", false}, {"edit_data", false}, {"delete_data", false}},
         {"paymentRecord", "birthday", "attendance", "generalNotes", "artificialIntelligence", "master[]"},
         {false, false, false}},
        // A level written with something other than booleans opens nothing it names.
        {"values that are not booleans refuse",
         {{"attendance", "yes"}, {"purpose", 1}},
         {{"add_data", nullptr}, {"edit_data", "true"}},
         {"paymentRecord", "birthday", "generalNotes", "artificialIntelligence",
          "master[planExercise,packPayments,loginControls,bizSettings]"},
         {false, false, true}},
    };
    // All cases share one controller, so each prepare() must build the menus afresh and not filter
    // what the previous case left.
    for (const Case &level : cases) {
        SCOPED_TRACE(level.name);
        giveLevel(level.pages, level.activities);
        prepare();
        expectMenusAndRights(level.side, level.rights);
    }
}

TEST_F(MenuAccessTest, TheTreeStaysWholeAndMenusAreRebuiltByEachPreparation)
{
    giveLevel({{"paymentRecord", false}}, Json::object());
    prepare();
    // Preparing a second time must not add entries again: there are still five tabs and icons, and
    // with paymentRecord refused the side menu begins at birthday.
    prepare();
    EXPECT_EQ(global.topMenuItems.size(), 5);
    EXPECT_EQ(global.topMenuIcons.size(), 5);
    EXPECT_EQ(sideOutline(global.sideMenuItems).first(), "birthday");

    // The tree keeps all eleven entries, the five top tabs and then six side entries, whatever the
    // level; the menus are filtered from it.
    ASSERT_EQ(global.menuTree.size(), 11);
    EXPECT_EQ(global.menuTree[5].id, "paymentRecord");
    EXPECT_EQ(global.menuTree[10].id, "master");
    EXPECT_EQ(idsOf(global.menuTree[10].children), kMasterChildren);
    for (const ConnectedScreen &child : global.menuTree[10].children)
        EXPECT_EQ(child.placement, MenuPlacement::Sub);
}

TEST_F(MenuAccessTest, WithoutAStaffRecordNoActivityIsAllowed)
{
    // Without a staff record every question is refused, and askRights also checks that three
    // banners were shown.
    global.staffInfo.reset();
    const Rights rights = askRights();
    EXPECT_FALSE(rights.add || rights.edit || rights.remove);
}

TEST_F(MenuAccessTest, TheSideBarChoiceIsLoadedStoredAndRequired)
{
    giveLevel(Json::object(), Json::object());
    // False is stored first, so the preparation is seen to load the stored value and not a
    // default.
    StorageHelper::write(QStringLiteral("showDesktopSideBar"), false, kStyleStore);
    prepare();
    EXPECT_FALSE(global.isDesktopSideBarShown.get());

    for (const bool expected : {true, false}) {
        // changeValue toggles the choice from false to true and back to false; after each toggle
        // the stores are reopened and read.
        global.changeValue();
        EXPECT_EQ(global.isDesktopSideBarShown.get(), expected);
        StorageHelper::openStores();  // what a restart reads
        EXPECT_EQ(StorageHelper::read(QStringLiteral("showDesktopSideBar"), kStyleStore), QVariant(expected));
    }

    // Without a stored choice the preparation fails, and with it the working-data load.
    StorageHelper::erase(kStyleStore);
    EXPECT_THROW(prepare(), std::runtime_error);
    EXPECT_FALSE(::test::finish(global.fetchInitData()));
    // The failed load leaves syncDate empty.
    EXPECT_EQ(global.syncDate.get(), QString());
}

TEST_F(MenuAccessTest, ATopTabOpensItsPageUnderTheShellAndClearsTheSideHighlight)
{
    giveLevel(Json::object(), Json::object());
    prepare();
    for (int index = 0; index < 5; ++index) {
        // The highlight is set again before each click, so its clearing is seen for every tab.
        global.selectedSideKey.set(QStringLiteral("attendance"));
        navigator.calls.clear();
        global.topBottomSelected(index);
        EXPECT_EQ(global.selectedSideKey.get(), QString());
        ASSERT_EQ(navigator.calls.size(), 1u);
        EXPECT_EQ(navigator.calls[0].kind, "toNamed");
        EXPECT_EQ(navigator.calls[0].route, "/dashboard" + kTopRoutes[index]);
    }
    // An index without a tab asks nothing.
    navigator.calls.clear();
    // -1 and 5 lie just outside the five tab indices.
    for (const int index : {-1, 5})
        global.topBottomSelected(index);
    EXPECT_TRUE(navigator.calls.empty());
}
