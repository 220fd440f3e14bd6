/*
 * Checks that after a sign-out in the same run, the account screens show only the messages of
 * their own requests, and that requests from the ended sign-in stay silent. The fixture stores a
 * token, can run requests while that token is stored, signs out locally and returns to /login with
 * no banners. Requests are started as detached coroutines and counted, so a test can wait for
 * every one to settle before it inspects banners and route. Each case resets the server and
 * repeats the whole sign-in and sign-out.
 */
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "platform/state/async.h"
#include "app/stores/storage_helper.h"
#include "support/account_codes_fixture.h"

#include <QComboBox>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// The account screens as the next person at a shared desk meets them: after a sign-out in
// the same run, with what the ended sign-in had asked for still on its way.
class AfterSignOutTest : public ::test::AccountCodesTest {
protected:
    // A sign-in of the demo club ended by the sign-out, back on the sign-in screen with
    // no banner shown. `meanwhile` runs while the sign-in is still stored.
    void signInThenOut(const std::function<void()> &meanwhile = {})
    {
        router.offAllNamed(QStringLiteral("/login"));
        StorageHelper::write(QStringLiteral("token"), server.signIn());
        // Cleared here so the assertion after localLogoutAction proves that the sign-out itself
        // set it.
        global.isLoggedOut = false;
        if (meanwhile)
            meanwhile();
        // Whatever `meanwhile` started is still in flight here, so its replies arrive only after
        // the sign-out.
        localLogoutAction(QStringLiteral("Logout Successfully"));
        ASSERT_TRUE(global.isLoggedOut);
        // Navigates to /login again and drops any banners from the sign-out, so only messages
        // raised after this point are compared.
        router.offAllNamed(QStringLiteral("/login"));
        banners.banners.clear();
    }

    // A request of the kind the screens of a sign-in send, started now, with the token
    // stored now (none after the sign-out).
    void sendWithToken(const char *endpoint, Json body)
    {
        // Counted before spawning, so waitForSent cannot pass early if the task finishes before
        // the next counted request starts.
        ++m_sent;
        // The endpoint and body are moved into the coroutine so they outlive the caller. The
        // counter is captured by reference, so the fixture must outlive the task; waitForSent
        // gives that order.
        async::spawn([](QString endpoint, Json body, int &finished) -> QCoro::Task<> {
            try {
                co_await BasicApiProvider::instance().jsonApi(endpoint, HttpVerb::Post, std::move(body));
            } catch (const ApiError &) {}
            ++finished;
        }(QString::fromUtf8(endpoint), std::move(body), m_finished));
    }
    // Retries until every started request has ended. Both counters only grow across cases, so
    // equality still works without resetting them.
    void waitForSent() { ASSERT_EVENTUALLY(m_finished == m_sent); }

    void signInWith(const QString &password)
    {
        auto &login = view<LoginView>();
        type(login.phoneField()->numberEdit(), demo.masterContact);
        type(login.userContactField()->lineEdit(), demo.userContact);
        type(login.passwordField()->lineEdit(), password);
        press(login.signInButton());
    }

    int m_sent = 0;
    int m_finished = 0;
};

TEST_F(AfterSignOutTest, EachAccountScreenShowsTheMessagesOfItsOwnRequests)
{
    const QString newContact = QStringLiteral("9811100077");
    // Gives a code that cannot match the one sent: "000000" maps to "111111", and anything else
    // maps to "000000".
    auto wrong = [](const QString &sent) {
        return sent == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000");
    };
    const struct {
        const char *what;
        // Reaches the screen and readies the server; the banners shown so far are forgotten.
        std::function<void()> arrange;
        // The step whose message is due.
        std::function<void()> act;
        const char *banner;
        const char *staysOn;
    } cases[] = {
        {"sign-in with a wrong password", [] {}, [&] { signInWith(QStringLiteral("wrong-password")); },
         "Incorrect contact or password", "/login"},
        {"sign-in without a server", [&] { server.drop(QStringLiteral("entry/signIn")); },
         [&] { signInWith(demo.password); }, "Server Not Available!", "/network-issue"},
        {"sign-up's code sent", [] {}, [&] { askSignUpCode(newContact); }, "OTP Send on WhatsApp", "/sign-up-otp"},
        {"sign-up with a wrong code",
         [&] {
             askSignUpCode(newContact);
             // Typing the wrong code lets the screen advance to the sign-up form, so the mismatch
             // is only reported when the form is submitted.
             typeCode(wrong(server.lastCodeSent()));
             auto &form = view<SignUpFormView>();
             for (const auto &[name, text] : {std::pair{"businessName", "Iron Temple"},
                                              {"businessEmail", "iron@temple.example"},
                                              {"businessAddress", "1 Main Road"}})
                 type(qobject_cast<forms::TextField *>(form.field(QString::fromUtf8(name)))->lineEdit(),
                      QString::fromUtf8(text));
             auto *state = qobject_cast<forms::DropDownField *>(form.field(QStringLiteral("businessState")));
             state->comboBox()->setCurrentIndex(state->comboBox()->findText(QStringLiteral("Kerala")));
         },
         [&] { press(view<SignUpFormView>().signUpButton()); }, "Incorrect Code", "/sign-up-form"},
        {"recovery without a server", [&] { server.drop(QStringLiteral("entry/createForgotOtp")); },
         [&] { askRecoveryCode(demo.masterContact, demo.adminContact); }, "Server Not Available!", "/forget-init"},
        {"recovery after too many wrong codes",
         [&] {
             askRecoveryCode(demo.masterContact, demo.adminContact);
             const QString sent = server.lastCodeSent();
             typeCode(sent);
             auto &form = view<ForgetFormView>();
             type(form.newPasswordField()->lineEdit(), QStringLiteral("brand-new-1"));
             type(form.confirmPasswordField()->lineEdit(), QStringLiteral("brand-new-1"));
             // Five wrong attempts are sent straight to the server, so the single press through
             // the screen meets the lockout instead of an ordinary wrong-code reply.
             for (int i = 0; i < 5; ++i)
                 server.call(QStringLiteral("entry/saveForgotPassword"),
                             {{"staffId", global.staffId.toStdString()},
                              {"resetPasswordNew", "other-pass"},
                              {"resetPasswordConfirm", "other-pass"},
                              {"countryCode", "91"},
                              {"regContact", demo.masterContact.toStdString()},
                              {"otp", wrong(sent).toStdString()}});
         },
         [&] { press(view<ForgetFormView>().setPasswordButton()); },
         "Too many wrong codes. Please try again in 30 minutes", "/forget-form"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting here keeps a dropped or failing endpoint from one case out of the next.
        server.reset();
        ASSERT_NO_FATAL_FAILURE(signInThenOut());
        ASSERT_NO_FATAL_FAILURE(c.arrange());
        // Banners raised while arranging, such as a code-sent notice, are dropped so only the
        // act's message is checked.
        banners.banners.clear();
        ASSERT_NO_FATAL_FAILURE(c.act());
        EXPECT_EQ(bannerTexts(), std::vector<QString>{c.banner});
        EXPECT_EQ(route(), c.staysOn);
        // None of these steps completes a sign-in, so the signed-out flag set by the sign-out must
        // survive each of them.
        EXPECT_TRUE(global.isLoggedOut) << "only a sign-in ends the signed-out state";
        EXPECT_FALSE(AuthHelper::isLoggedIn());
    }
}

TEST_F(AfterSignOutTest, WhatTheEndedSignInsRequestsMeetLaterStaysSilent)
{
    const Json read = {{"useModel", "MemberInfo"}};
    const Json mark = {{"memberId", "65f0c0de0000000000000001"}, {"attendanceDate", "2024-02-29"}, {"status", 1}};
    const struct {
        const char *what;
        std::function<void()> fault;
        const char *endpoint;
        Json body;
    } cases[] = {
        {"a read the server never answers", [&] { server.drop(QStringLiteral("common/getAll")); }, "common/getAll",
         read},
        {"a read the server refuses",
         [&] { server.failWith(QStringLiteral("common/getAll"), 500, QStringLiteral("Database busy")); },
         "common/getAll", read},
        {"a save whose reply does not read", [&] { server.malformed(QStringLiteral("custom/markAttendance")); },
         "custom/markAttendance", mark},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        // The fault is set before the sign-in, so the request sent during it meets the fault after
        // the sign-out.
        c.fault();
        ASSERT_NO_FATAL_FAILURE(signInThenOut([&] { sendWithToken(c.endpoint, c.body); }));
        // A screen of the ended sign-in asking once more, with no sign-in to send.
        sendWithToken(c.endpoint, c.body);
        // Waits for both requests to settle first; otherwise a late error banner could appear
        // after the empty check had already passed.
        waitForSent();
        EXPECT_TRUE(bannerTexts().empty());
        EXPECT_EQ(route(), u"/login") << "the sign-in screen stays where the user is";

        // The next person's own request is heard as ever.
        server.drop(QStringLiteral("entry/signIn"));
        // A dropped sign-in endpoint yields a known banner. Seeing it shows that banners still
        // appear for the new user's own request.
        signInWith(demo.password);
        EXPECT_EQ(bannerTexts(), std::vector<QString>{"Server Not Available!"});
    }
}

}  // namespace
