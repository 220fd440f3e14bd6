/*
 * Checks the sign-in state kept in the stores: claims read from the stored token, refusal of
 * malformed tokens, the token's age limit, local sign-out and which staff member and tenant crash
 * reports carry. The fixture wipes the app data folder and reopens the stores, so each case starts
 * with no token, and sets a sync date and a failed button state that sign-out is expected to
 * reset. The controller and recorders are fields, built before SetUp runs, and the cases read the
 * banners, navigation calls and reports they record.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/stores/storage_helper.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/tokens.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

// Seconds in one day, for token ages.
constexpr qint64 kDay = 86400;

class SignInStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        StorageHelper::openStores();
        global.syncDate.set(QStringLiteral("2026-12-15"));
        global.buttonState.set(ButtonState::Fail);
    }
    void storeToken(const QString &token) { StorageHelper::write(QStringLiteral("token"), token); }

    // The controller is built from the program's menu tree.
    GlobalController global{::test::programScreens().menuTree()};
    test::RecordingBannerPresenter banners;
    test::RecordingNavigator navigator;
    test::RecordingReportSink reports;
};

}  // namespace

TEST_F(SignInStateTest, ClaimsAreReadFromTheMiddlePart)
{
    // decodeToken with no argument reads the token stored under "token"; _id becomes id, and
    // newDbName and iat keep their names.
    storeToken(test::makeToken({{"_id", "staff-1"}, {"newDbName", "club_a"}, {"iat", 1700000000}}));
    const TokenClaims claims = AuthHelper::decodeToken();
    EXPECT_EQ(claims.id, QStringLiteral("staff-1"));
    EXPECT_EQ(claims.newDbName, QStringLiteral("club_a"));
    EXPECT_EQ(claims.iat, 1700000000);

    // A claim of the wrong kind (newDbName as the number 7) leaves that claim empty rather than
    // failing, and a missing iat is empty too.
    const TokenClaims partial = AuthHelper::decodeToken(test::makeToken({{"_id", "staff-2"}, {"newDbName", 7}}));
    EXPECT_EQ(partial.id, QStringLiteral("staff-2"));
    EXPECT_FALSE(partial.newDbName.has_value());
    EXPECT_FALSE(partial.iat.has_value());
}

TEST_F(SignInStateTest, MalformedTokensAreRefused)
{
    // Refused: two parts, four parts, a middle part that isn't valid base64, a middle part holding
    // a JSON array instead of an object, and a middle part that gives no JSON object.
    for (const QString &token :
         {QStringLiteral("only.two"), QStringLiteral("a.b.c.d"), QStringLiteral("x.%%%.y"),
          QStringLiteral("x.") + QString::fromLatin1(QByteArray("[1,2]").toBase64()) + QStringLiteral(".y"),
          QStringLiteral("x.bm90IGpzb24.y")}) {
        EXPECT_THROW(AuthHelper::decodeToken(token), TokenError) << token.toStdString();
    }
    // With no token stored, decoding throws the same TokenError.
    EXPECT_THROW(AuthHelper::decodeToken(), TokenError);  // nothing stored
}

// Thirty days and twenty-three hours still counts as signed in, while thirty-one days signs out,
// so only whole days past thirty count.
TEST_F(SignInStateTest, TokenAgeAllowsThirtyWholeDays)
{
    struct Case {
        qint64 age;
        bool signedOut;
    };
    for (const Case &c :
         {Case{0, false}, Case{30 * kDay + 23 * 3600, false}, Case{31 * kDay, true}, Case{400 * kDay, true}}) {
        // Reset so a sign-out from the previous case doesn't carry over.
        global.isLoggedOut = false;
        storeToken(test::tokenIssuedSecondsAgo(c.age));
        // tokenAge signs out when the stored token is too old; isLoggedIn then shows the outcome.
        AuthHelper::tokenAge();
        EXPECT_EQ(!AuthHelper::isLoggedIn(), c.signedOut) << c.age;
    }
}

// Three sign-outs in a row act only once: one navigation to /network-issue and one banner carrying
// the first message, so the later Logout Successfully message never shows.
TEST_F(SignInStateTest, LocalSignOutRunsItsStepsOnce)
{
    storeToken(test::tokenIssuedSecondsAgo(60));
    localLogoutAction(QStringLiteral("Login Session Expired"));
    localLogoutAction(QStringLiteral("Login Session Expired"));
    localLogoutAction(QStringLiteral("Logout Successfully"));

    EXPECT_FALSE(AuthHelper::isLoggedIn());
    // Sign-out resets the button state to Idle and empties the sync date the fixture set.
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    EXPECT_EQ(global.syncDate.get(), QString());
    EXPECT_TRUE(global.isLoggedOut);
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].kind, QStringLiteral("offNamed"));
    EXPECT_EQ(navigator.calls[0].route, QStringLiteral("/network-issue"));
    EXPECT_TRUE(navigator.calls[0].arguments.isEmpty());
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Error);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Login Session Expired"));
}

// Asking for the token when none is stored returns an empty string and signs out with the expiry
// banner.
TEST_F(SignInStateTest, MissingTokenSignsOutAndGivesNothing)
{
    EXPECT_EQ(AuthHelper::getAuthToken(), QString());
    EXPECT_TRUE(global.isLoggedOut);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Login Session Expired"));
}

TEST_F(SignInStateTest, ReportsCarryTheStaffMemberAndTenant)
{
    storeToken(test::makeToken({{"_id", "staff-9"}, {"newDbName", "club_z"}, {"iat", 1}}));
    // setReportGlobalUserId reads the stored token's claims: _id becomes the report's userId and
    // newDbName its vqmDbName tag.
    setReportGlobalUserId();
    services::CrashReporter::instance().capture({});
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].userId, QStringLiteral("staff-9"));
    EXPECT_EQ(reports.reports[0].tags.at(QStringLiteral("vqmDbName")), QStringLiteral("club_z"));
}

// What fails after sign-out is nobody's: the reports forget the staff member and tenant.
TEST_F(SignInStateTest, SignOutClearsTheReportsUser)
{
    storeToken(test::makeToken({{"_id", "staff-9"}, {"newDbName", "club_z"}, {"iat", 1}}));
    setReportGlobalUserId();
    // Signing out after the user was set clears both, so the captured report carries neither.
    localLogoutAction(QStringLiteral("Logout Successfully"));
    services::CrashReporter::instance().capture({});
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].userId, std::nullopt);
    EXPECT_EQ(reports.reports[0].tags.count(QStringLiteral("vqmDbName")), 0u);
}
