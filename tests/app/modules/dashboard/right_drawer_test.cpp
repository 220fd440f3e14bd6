/*
 * Drives the shell's right-hand end drawer. The settings button opens it on the profile, the
 * notification button on its panel, and its Change Password and Logout boxes close it before they
 * act. drawerContent finds the RightSideBarMain under the view and endDrawer is the scaffold's end
 * drawer. line reads one FitTextLabel by object name, and shownTexts gathers the text of every
 * QLabel and FitTextLabel so a test can check that no secret appears. Each test opens the drawer
 * by click or key and calls slideOver before checking its state. Profile lines are compared with
 * the staff record fetched from the server with the session token.
 */
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/dashboard/widgets/right_main_drawer.h"
#include "app/stores/storage_helper.h"
#include "platform/services/dialogs.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/fit_text_label.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ferrowin;
using namespace std::chrono_literals;
using dashboard::RightSideBarMain;

namespace {

class RightDrawerTest : public ::test::ShellTest {
protected:
    RightSideBarMain *drawerContent() const { return view()->findChild<RightSideBarMain *>(); }
    ui::Drawer &endDrawer() const { return view()->scaffold().endDrawer(); }
    QString line(const char *name) const
    {
        auto *label = drawerContent()->findChild<ui::FitTextLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Every text the drawer shows, for what it must never show.
    QStringList shownTexts() const
    {
        // Both widget kinds are gathered so that a line drawn by either one is checked.
        QStringList texts;
        for (auto *label : drawerContent()->findChildren<QLabel *>())
            texts << label->text();
        for (auto *label : drawerContent()->findChildren<ui::FitTextLabel *>())
            texts << label->text();
        return texts;
    }
};

TEST_F(RightDrawerTest, SettingsOpensTheProfileWithoutPasswordOrToken)
{
    click(part(QStringLiteral("settingsButton")));
    slideOver();
    ASSERT_TRUE(endDrawer().isOpen());
    EXPECT_FALSE(drawerContent()->showsNotifications());
    // Fetches the signed-in staff record by its id through common/getOne with the session token,
    // to compare it with the drawer's lines.
    const Json staff =
        server
            .call(QStringLiteral("common/getOne"),
                  {{"useModel", "AdminStaff"}, {"useWhere", {{"_id", global.staffInfo->id().toStdString()}}}}, token)
            .body["data"];
    EXPECT_EQ(line("profileName").toStdString(), staff["staffName"].get<std::string>());
    EXPECT_EQ(line("profileContact").toStdString(), staff["staffContact"].get<std::string>());
    // The access name is checked against the global staff info rather than the fetched record.
    EXPECT_EQ(line("profileAccessName"), global.staffInfo->accessLevel().accessName());
    auto *version = drawerContent()->findChild<QLabel *>(QStringLiteral("installedVersion"));
    EXPECT_EQ(version->text(), "v1.0.0");
    // No profile picture: the initials avatar of the name.
    EXPECT_NE(drawerContent()->findChild<MyTextAvatar *>(QStringLiteral("profileAvatar")), nullptr);

    // When the record has no staffPassword field the hash is empty. The check below then skips it,
    // because every text contains an empty string.
    const QString storedHash = QString::fromStdString(staff.value("staffPassword", std::string()));
    // No shown text may hold the session token, the stored hash or the demo account's password.
    for (const QString &text : shownTexts()) {
        EXPECT_FALSE(text.contains(token)) << text.toStdString();
        EXPECT_FALSE(!storedHash.isEmpty() && text.contains(storedHash)) << text.toStdString();
        EXPECT_FALSE(text.contains(server.demoAccount().password)) << text.toStdString();
    }
}

TEST_F(RightDrawerTest, NotificationPanelShowsItsEmptyViewAndTheSettingsButtonTheProfileAgain)
{
    click(part(QStringLiteral("notificationButton")));
    slideOver();
    // The same drawer content serves both modes, and showsNotifications tells which one is
    // showing.
    ASSERT_TRUE(drawerContent()->showsNotifications());
    QWidget *empty = drawerContent()->findChild<QWidget *>(QStringLiteral("notificationEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    // Clicking the notification tab keeps the empty view, starts no loading and sends no screen
    // request.
    click(drawerContent()->findChild<QPushButton *>(QStringLiteral("notificationTab")));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(controller()->isLoadingSideBarTab1.get());
    EXPECT_TRUE(screenRequests().empty());

    // The drawer is closed first, so reopening it through settings must switch the content back to
    // the profile.
    controller()->closeOpenDrawer();
    slideOver();
    click(part(QStringLiteral("settingsButton")));
    slideOver();
    EXPECT_FALSE(drawerContent()->showsNotifications());
    EXPECT_TRUE(drawerContent()->findChild<QWidget *>(QStringLiteral("profileCard"))->isVisible());
}

TEST_F(RightDrawerTest, LayoutIsSoundAtEveryWidthWithTheProfileTheNotificationsAndThePasswordSheet)
{
    // Each mode is opened inside expectShellLayoutSound's setup lambda. It is closed afterwards,
    // so the next mode starts from a closed drawer.
    for (const QString &mode :
         {dashboard::DashboardController::kSettingMode, dashboard::DashboardController::kNotifyMode}) {
        SCOPED_TRACE(mode.toStdString());
        expectShellLayoutSound([this, mode] {
            controller()->openMainEndDrawer(mode);
            slideOver();
            // ASSERT_TRUE inside the lambda returns from the lambda only, not from the test.
            ASSERT_TRUE(endDrawer().isOpen());
        });
        controller()->closeOpenDrawer();
        slideOver();
    }
    click(part(QStringLiteral("settingsButton")));
    slideOver();
    click(drawerContent()->findChild<QPushButton *>(QStringLiteral("changePasswordBox")));
    // One second on the clock and a settle let the sheet finish appearing before the layout is
    // checked with it on top.
    clock.advance(1s);
    settle();
    ASSERT_NE(ui::BottomSheet::topmost(), nullptr);
    expectShellLayoutSound();
}

TEST_F(RightDrawerTest, ChangePasswordClosesTheDrawerAndOpensTheSheetThatChangesIt)
{
    click(part(QStringLiteral("settingsButton")));
    slideOver();
    click(drawerContent()->findChild<QPushButton *>(QStringLiteral("changePasswordBox")));
    // The click alone closes the drawer, with no slideOver needed before the check.
    EXPECT_FALSE(endDrawer().isOpen());
    ui::BottomSheet *sheet = ui::BottomSheet::topmost();
    ASSERT_NE(sheet, nullptr);
    auto *content = qobject_cast<ChangePassword *>(sheet->content());
    ASSERT_NE(content, nullptr);
    // The current field takes the demo account's password, and the new password and its
    // confirmation match.
    QTest::keyClicks(content->currentField()->lineEdit(), server.demoAccount().password);
    QTest::keyClicks(content->passwordField()->lineEdit(), QStringLiteral("Fresh#2024"));
    QTest::keyClicks(content->confirmationField()->lineEdit(), QStringLiteral("Fresh#2024"));
    click(content->findChild<QPushButton *>(QStringLiteral("updateButton")));
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("entry/changePassword")).size() == 1);
    const auto requests = server.requests();
    // The first request is the sign-in, so at least the sign-in and the password change were sent.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/ferrowin/_api/entry/signIn");
    EXPECT_EVENTUALLY(ui::BottomSheet::topmost() == nullptr);
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, "Password Changed");
}

TEST_F(RightDrawerTest, LogoutClosesTheDrawerEvenOnAWideWindowAndSignsOutWhenConfirmed)
{
    // The scripted dialogs answer the next question with yes while this object is in scope.
    services::ScriptedConfirmationDialogs dialogs;
    dialogs.setNextAnswer(true);
    click(part(QStringLiteral("settingsButton")));
    slideOver();
    click(drawerContent()->findChild<QPushButton *>(QStringLiteral("logoutBox")));
    // The drawer closes at the fixture's default width too, and the route stays on the home page.
    EXPECT_FALSE(endDrawer().isOpen());
    EXPECT_EQ(router.currentRoute(), "/dashboard/home-page");
    // The question comes only after a delay, so 600 ms are passed before the logout request is
    // awaited.
    clock.advance(600ms);
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("entry/logOut")).size() == 1);
    EXPECT_EQ(dialogs.asked().at(0).confirmLabel, "Logout");
    // After the logout the stored token is gone and the router heads to the network-issue page.
    EXPECT_TRUE(StorageHelper::read(QStringLiteral("token")).isNull());
    EXPECT_EVENTUALLY(router.currentRoute().startsWith(QStringLiteral("/network-issue")));
}

}  // namespace

// From the keyboard alone: Enter on the settings button opens the drawer with the focus in
// it, Tab goes round the drawer and reaches "Change Password" at once, and Escape closes
// it with the focus back on the settings button.
TEST_F(RightDrawerTest, TheKeysOpenTheDrawerGoRoundItAndEscapeGivesTheFocusBack)
{
    QWidget *window = router.view()->window();
    // Key focus goes only to the active window, so the window is activated before any key press.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget *settings = part(QStringLiteral("settingsButton"));
    settings->setFocus(Qt::TabFocusReason);
    QTest::keyClick(settings, Qt::Key_Return);
    slideOver();
    ASSERT_TRUE(endDrawer().isOpen());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(drawerContent()->isAncestorOf(QApplication::focusWidget()));

    QWidget *changePassword = drawerContent()->findChild<QPushButton *>(QStringLiteral("changePasswordBox"));
    int pressesToChangePassword = -1;
    // Over 30 Tab presses, the focus must never leave the drawer. The first press that lands on
    // Change Password is recorded.
    for (int press = 0; press < 30; ++press) {
        if (QApplication::focusWidget() == changePassword && pressesToChangePassword < 0)
            pressesToChangePassword = press;
        EXPECT_TRUE(drawerContent()->isAncestorOf(QApplication::focusWidget()))
            << "press " << press << " left the drawer for " << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_GE(pressesToChangePassword, 0);
    // Change Password must be reached within three presses of the focus the drawer opened with.
    EXPECT_LE(pressesToChangePassword, 3);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    slideOver();
    EXPECT_FALSE(endDrawer().isOpen());
    EXPECT_TRUE(settings->hasFocus());
}

namespace {

// A shadow effect over widgets without a face of their own falls on their text and blurs
// it: the profile's name lines are drawn sharp.
TEST_F(RightDrawerTest, TheProfilesLinesAreDrawnWithoutAShadowOverThem)
{
    click(part(QStringLiteral("settingsButton")));
    slideOver();
    ASSERT_TRUE(endDrawer().isOpen());
    for (const char *name : {"profileName", "profileContact", "profileAccessName"}) {
        SCOPED_TRACE(name);
        auto *label = drawerContent()->findChild<ui::FitTextLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr);
        // Walks from each label up to the drawer content, which is not itself checked. Neither the
        // label nor any parent on the way may carry a graphics effect.
        for (QWidget *up = label; up && up != drawerContent(); up = up->parentWidget())
            EXPECT_EQ(up->graphicsEffect(), nullptr) << up->objectName().toStdString();
    }
}

}  // namespace
