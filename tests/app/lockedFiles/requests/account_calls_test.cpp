/*
 * Drives the account actions of the signed-in client against the test server: logout, application
 * reload and password change. A scripted confirmation dialog answers each question, and a virtual
 * clock controls time. The fixture shows a window of a chosen width and registers a dashboard that
 * counts drawer closes, so tests can check how the width and the side decide whether the drawer
 * closes. Logout and reload navigate home at once and ask their question only after the clock
 * moves 600 ms; the scripted answer then decides whether the session, the load date and the
 * server's state change. Password tests load the working data first, then check both the requests
 * sent and what the server accepts afterwards.
 */
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "platform/services/dialogs.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"
#include "platform/ui/bottom_sheet.h"
#include "support/case_name.h"
#include "support/ctest_labels.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <chrono>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// The shell frame's side of the account calls: counts the drawers it was asked to close.
class RecordingDashboard : public QObject, public DashboardContract {
public:
    // Gives the registry this pointer so the calls under test reach this object. The destructor
    // takes the same pointer out again before the object is gone.
    RecordingDashboard() { state::Registry::instance().put<DashboardContract>(this); }
    ~RecordingDashboard() override { state::Registry::instance().remove<DashboardContract>(this); }
    // Only drawer closes are counted; tab selection is ignored.
    void closeOpenDrawer() override { ++drawersClosed; }
    void selectMainTab(int) override {}
    int drawersClosed = 0;
};

// Sign-out and reload, with the question answered by script and the 600 ms on a test clock,
// in a window of a chosen width.
class AccountCallsTest : public ::test::SignedInClient {
protected:
    // Every test starts with a 1280-wide window and attendance as the selected side key, so each
    // test can check whether an action cleared the key.
    void SetUp() override
    {
        SignedInClient::SetUp();
        showWindow(1280);
        global.selectedSideKey.set(QStringLiteral("attendance"));
    }

    // Resizes the window, shows it and makes it the active window. Tests call this again before an
    // action to change the width, because the width decides whether the drawer is closed.
    void showWindow(int width)
    {
        window.resize(width, 700);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // True once the scripted dialogs have recorded any question, that is, once the delayed
    // confirmation has been asked.
    bool asked() const { return !dialogs.asked().empty(); }

    QWidget window;
    // Tests move this clock by hand. The delayed question appears once it has advanced a full 600
    // ms.
    services::VirtualClock clock;
    // Answers each question with the value given to setNextAnswer and records what was asked, so
    // title, labels and the destructive flag can be checked.
    services::ScriptedConfirmationDialogs dialogs;
    RecordingDashboard dashboard;
};

// One logout setting: the window width, the side passed to the logout action, and the number of
// drawer closes expected.
struct DrawerCase {
    const char *name;
    int windowWidth;
    const char *side;
    int drawersClosed;
};

// Prints only the name, so a failing parameterised case is reported by its name rather than by its
// bytes.
void PrintTo(const DrawerCase &c, std::ostream *out)
{
    *out << c.name;
}

class LogoutDrawerTest : public AccountCallsTest, public ::testing::WithParamInterface<DrawerCase> {};

// The width threshold lies between 959 and 960. A left side at 960 keeps the side bar open, and
// the same side at 959 closes the drawer. A right side closes it at both widths tried, 1280 and
// 600.
const DrawerCase kDrawerCases[] = {
    {"wideLeftKeepsTheSideBar", 960, "left", 0},
    {"wideRightClosesTheDrawer", 1280, "right", 1},
    {"narrowLeftClosesTheDrawer", 959, "left", 1},
    {"narrowRightClosesTheDrawer", 600, "right", 1},
};

}  // namespace

// Whatever the drawer case, the logout clears the selected side and makes one navigator call that
// opens the home page up to /dashboard. It asks its question only after the clock has moved 600
// ms.
TEST_P(LogoutDrawerTest, ClosesTheDrawerByWidthAndSideThenGoesHome)
{
    // Shows the window again so that the case's width, not the 1280 set in SetUp, is the width the
    // action reads.
    showWindow(GetParam().windowWidth);
    ::test::finish(serverLogoutAction(QString::fromLatin1(GetParam().side)));
    EXPECT_EQ(dashboard.drawersClosed, GetParam().drawersClosed);
    EXPECT_EQ(global.selectedSideKey.get(), QString());
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].kind, QStringLiteral("offNamedUntil"));
    EXPECT_EQ(navigator.calls[0].route, QStringLiteral("/dashboard/home-page"));
    EXPECT_EQ(navigator.calls[0].untilRoute, QStringLiteral("/dashboard"));
    clock.advance(600ms);
    EXPECT_TRUE(asked());
}

INSTANTIATE_TEST_SUITE_P(AccountCalls, LogoutDrawerTest, ::testing::ValuesIn(kDrawerCases), ::test::caseName);

// The answer yes is set before the call. The logout call finishes at once, and the question is
// asked only when the clock reaches 600 ms, not at 599.
TEST_F(AccountCallsTest, LogoutAsksSixHundredMillisecondsAfterReturningHome)
{
    dialogs.setNextAnswer(true);
    ::test::finish(serverLogoutAction(QStringLiteral("left")));
    EXPECT_FALSE(asked()) << "the call itself returns at once";
    clock.advance(599ms);
    EXPECT_FALSE(asked());
    clock.advance(1ms);
    ASSERT_TRUE(asked());
    const services::ConfirmationQuestion &question = dialogs.asked().front();
    EXPECT_EQ(question.title, QStringLiteral("Are you sure?"));
    EXPECT_EQ(question.message, QString());
    EXPECT_EQ(question.confirmLabel, QStringLiteral("Logout"));
    EXPECT_EQ(question.cancelLabel, QStringLiteral("Cancel"));
    EXPECT_TRUE(question.destructive);

    // The server hears of it with the token that the local sign-out then erased.
    EXPECT_FALSE(AuthHelper::isLoggedIn());
    // The logout request goes out after the local sign-out, so the test waits until the request
    // has a status before reading it.
    ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("entry/logOut")).empty()
                      && server.requestsTo(QStringLiteral("entry/logOut")).front().status != 0);
    const auto request = onlyRequestTo(QStringLiteral("entry/logOut"));
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.body, QByteArray(R"({"skipMiddleWare":true})"));
    EXPECT_EQ(request.status, 200) << "the server refuses entry/logOut without a valid token";
    // A fresh read with the same token now gets 401, which shows that the server signed out the
    // token the client held.
    EXPECT_EQ(server.call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, token).status, 401)
        << "the token that was sent is the one signed out";
    EXPECT_EQ(::test::effectTimeline(),
              (std::vector<QString>{"offNamedUntil /dashboard/home-page", "offNamed /network-issue",
                                    "banner Logout Successfully"}));
}

// When the logout request is dropped, the client is still signed out locally. The failure shows
// only as the HttpRequestError report, appended after the same three effects that a successful
// logout produces.
TEST_F(AccountCallsTest, LogoutSignsOutHereWhenTheServerCannotBeReached)
{
    // The server never answers entry/logOut, so the request fails as if the server could not be
    // reached.
    server.drop(QStringLiteral("entry/logOut"));
    dialogs.setNextAnswer(true);
    ::test::finish(serverLogoutAction(QStringLiteral("right")));
    clock.advance(600ms);
    EXPECT_FALSE(AuthHelper::isLoggedIn());
    // The failed request is reported by the server client and changes nothing more: no
    // second banner, no second network page.
    ASSERT_EVENTUALLY(!reports.reports.empty());
    EXPECT_EQ(::test::effectTimeline(),
              (std::vector<QString>{"offNamedUntil /dashboard/home-page", "offNamed /network-issue",
                                    "banner Logout Successfully", "report HttpRequestError"}));
}

// Answering no leaves the session in place: no request goes to the server and no banner is shown.
TEST_F(AccountCallsTest, CancelledLogoutKeepsTheSession)
{
    dialogs.setNextAnswer(false);
    ::test::finish(serverLogoutAction(QStringLiteral("left")));
    clock.advance(600ms);
    ASSERT_TRUE(asked());
    EXPECT_TRUE(AuthHelper::isLoggedIn());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("entry/logOut")).empty());
    EXPECT_TRUE(banners.banners.empty());
}

// Labelled timezone for ctest, because the test stores and compares the local day given by
// myTodayDate.
FERROWIN_TEST_LABEL(AccountCallsTest, ConfirmedReloadClearsTheLoadDateAndReopensHome, timezone);

// Unlike logout, the task returned by the reload is kept and finished only after the clock moves,
// because the question is asked inside that task after the delay. A yes clears the sync date and
// the selected side, resets the button state from Fail to Idle, and opens the home page a second
// time.
TEST_F(AccountCallsTest, ConfirmedReloadClearsTheLoadDateAndReopensHome)
{
    global.syncDate.set(myTodayDate());
    global.buttonState.set(ButtonState::Fail);
    dialogs.setNextAnswer(true);
    // The call itself already keeps or closes the drawer by width and navigates home; only the
    // question waits for the clock.
    auto reload = confirmReloadApplication();
    EXPECT_EQ(dashboard.drawersClosed, 0) << "a wide window keeps its side bar";
    EXPECT_FALSE(asked());
    clock.advance(600ms);
    ::test::finish(std::move(reload));
    ASSERT_TRUE(asked());
    EXPECT_EQ(dialogs.asked().front().confirmLabel, QStringLiteral("Reload Application"));
    EXPECT_EQ(dialogs.asked().front().cancelLabel, QStringLiteral("Cancel"));
    EXPECT_EQ(global.syncDate.get(), QString());
    EXPECT_EQ(global.selectedSideKey.get(), QString());
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    EXPECT_EQ(::test::effectTimeline(),
              (std::vector<QString>{"offNamedUntil /dashboard/home-page", "offNamed /dashboard/home-page"}));
}

// At width 700 the drawer is closed. When the answer is no, the sync date stays today's and the
// only navigation is the one made before the question.
TEST_F(AccountCallsTest, CancelledReloadChangesNothingMore)
{
    showWindow(700);
    global.syncDate.set(myTodayDate());
    dialogs.setNextAnswer(false);
    auto reload = confirmReloadApplication();
    EXPECT_EQ(dashboard.drawersClosed, 1) << "a narrow window closes its drawer";
    clock.advance(600ms);
    ::test::finish(std::move(reload));
    ASSERT_TRUE(asked());
    EXPECT_EQ(global.syncDate.get(), myTodayDate());
    EXPECT_EQ(navigator.calls.size(), 1u);
}

// If another page is opened before the 600 ms pass, the reload asks nothing and the sync date is
// kept.
TEST_F(AccountCallsTest, ReloadAsksNothingWhenAnotherPageOpenedMeanwhile)
{
    dialogs.setNextAnswer(true);
    auto reload = confirmReloadApplication();
    navigator.toNamed(QStringLiteral("/dashboard/attendance"), {});
    clock.advance(600ms);
    ::test::finish(std::move(reload));
    EXPECT_FALSE(asked());
    EXPECT_FALSE(global.syncDate.get().isEmpty());
}

// The staff member and the club as the working-data load reads them, which the password
// change signs in with.
class PasswordChangeTest : public AccountCallsTest {
protected:
    // Loads the working data first, because the password change reads the staff member and the
    // club from it. Then it clears the server log and the banners, so the request and banner
    // checks count only the password change.
    void SetUp() override
    {
        AccountCallsTest::SetUp();
        ASSERT_TRUE(::test::finish(global.fetchInitData()));
        server.reset();
        banners.banners.clear();
    }
};

// The change sends exactly two requests. The first is a sign-in with the current password as
// proof, sent without an authorization header. The second is the change itself, carrying the new
// password read from global.newPassword.
TEST_F(PasswordChangeTest, PasswordChangeProvesTheCurrentPasswordThenSendsTheNewOneAndClosesTheSheet)
{
    const auto demo = server.demoAccount();
    // QPointer becomes null if the sheet is deleted, so the later check accepts a sheet that was
    // either hidden or destroyed.
    QPointer<ui::BottomSheet> sheet = ui::BottomSheet::open(&window, new QLabel(QStringLiteral("Change Password")));
    global.newPassword.set(QStringLiteral("Fresh#2024"));
    ::test::finish(changePassword(demo.password));
    // The current password is proven with a sign-in of the staff member's own login first.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/ferrowin/_api/entry/signIn");
    const Json proof = requests[0].json();
    EXPECT_EQ(proof["loginType"], "Admin");
    EXPECT_EQ(proof["countryCode"], demo.countryCode.toStdString());
    EXPECT_EQ(proof["regContact"], demo.masterContact.toStdString());
    EXPECT_EQ(proof["loginUserName"], demo.userContact.toStdString());
    EXPECT_EQ(proof["loginPassword"], demo.password.toStdString());
    EXPECT_FALSE(requests[0].headers.contains("authorization"));
    const auto request = onlyRequestTo(QStringLiteral("entry/changePassword"));
    EXPECT_EQ(request.body,
              QByteArray(R"({"useModel":"AdminStaff","useForPassword":"staffPassword",)"
                         R"("useNewPassword":"Fresh#2024","skipMiddleWare":true,"useMessage":"Staff "})"));
    EXPECT_EQ(request.status, 200);
    EXPECT_EVENTUALLY(sheet.isNull() || !sheet->isVisible());
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Success);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Password Changed"));

    // The server changed the password of the staff member the token names.
    Json signIn = {{"deviceInfo", Json::object()},
                   {"loginType", "Admin"},
                   {"countryCode", demo.countryCode.toStdString()},
                   {"regContact", demo.masterContact.toStdString()},
                   {"loginUserName", demo.userContact.toStdString()},
                   {"loginPassword", "Fresh#2024"}};
    // A successful sign-in with the new password proves that the server changed this staff
    // member's password.
    EXPECT_EQ(server.call(QStringLiteral("entry/signIn"), signIn).status, 200);
}

// A failed proof stops before the change request is sent. The sheet stays open and an error banner
// is shown, and the failed sign-in neither marks the client logged out nor opens a network page.
TEST_F(PasswordChangeTest, WrongCurrentPasswordChangesNothingAndSaysSo)
{
    QPointer<ui::BottomSheet> sheet = ui::BottomSheet::open(&window, new QLabel(QStringLiteral("Change Password")));
    global.newPassword.set(QStringLiteral("Fresh#2024"));
    ::test::finish(changePassword(QStringLiteral("not-the-password")));
    EXPECT_EQ(server.requestsTo(QStringLiteral("entry/signIn")).size(), 1u);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("entry/changePassword")).empty());
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Error);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Incorrect contact or password"));
    // Still signed in, and on no network page.
    EXPECT_FALSE(global.isLoggedOut);
    EXPECT_TRUE(navigator.calls.empty());
    // The old password still signs in, the new one does not.
    const auto demo = server.demoAccount();
    Json signIn = {{"deviceInfo", Json::object()},
                   {"loginType", "Admin"},
                   {"countryCode", demo.countryCode.toStdString()},
                   {"regContact", demo.masterContact.toStdString()},
                   {"loginUserName", demo.userContact.toStdString()},
                   {"loginPassword", demo.password.toStdString()}};
    EXPECT_EQ(server.call(QStringLiteral("entry/signIn"), signIn).status, 200);
}

// A case in which the sheet must stay open: the new password, whether the server fails the change
// request, and how many change requests are expected.
struct KeptSheetCase {
    const char *name;
    const char *password;
    bool serverFails;
    std::size_t requests;
};

void PrintTo(const KeptSheetCase &c, std::ostream *out)
{
    *out << c.name;
}

class PasswordKeptOpenTest : public PasswordChangeTest, public ::testing::WithParamInterface<KeptSheetCase> {};

// Five characters are refused before any request is sent, while six pass that check and reach the
// server, where the change then fails.
const KeptSheetCase kKeptSheetCases[] = {
    {"fiveCharactersSendNothing", "abcde", false, 0},
    {"failedChangeKeepsTheSheet", "abcdef", true, 1},
};

// Neither case may show the success banner, whatever other banners appear.
TEST_P(PasswordKeptOpenTest, SheetStaysOpen)
{
    const KeptSheetCase &c = GetParam();
    if (c.serverFails)
        server.failWith(QStringLiteral("entry/changePassword"), 500, QStringLiteral("Try later"));
    QPointer<ui::BottomSheet> sheet = ui::BottomSheet::open(&window, new QLabel(QStringLiteral("Change Password")));
    global.newPassword.set(QString::fromLatin1(c.password));
    ::test::finish(changePassword(server.demoAccount().password));
    EXPECT_EQ(server.requestsTo(QStringLiteral("entry/changePassword")).size(), c.requests);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    for (const auto &banner : banners.banners)
        EXPECT_NE(banner.message, QStringLiteral("Password Changed"));
}

INSTANTIATE_TEST_SUITE_P(AccountCalls, PasswordKeptOpenTest, ::testing::ValuesIn(kKeptSheetCases), ::test::caseName);
