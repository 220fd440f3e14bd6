#include "support/account_codes_fixture.h"
#include "support/layout_check.h"
#include "support/screenshot_cover.h"

#include <QAction>
#include <QToolButton>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// Adds recovery helpers on top of `AccountCodesTest`, which supplies `demo`, `server`, `router`,
// `global`, the banner list and the typing helpers used here.
class ForgetPasswordTest : public ::test::AccountCodesTest {
protected:
    // The demo club's second administrator, whose password the tests may change.
    QString login() const { return demo.adminContact; }

    // On to the new-password screen with the code as typed (the one sent by default).
    void reachForm(std::optional<QString> code = std::nullopt)
    {
        // A fatal assertion inside `askRecoveryCode` returns only from that helper, so this
        // wrapper makes `reachForm` stop as well; callers wrap `reachForm` in turn.
        ASSERT_NO_FATAL_FAILURE(askRecoveryCode(demo.masterContact, login()));
        ASSERT_EQ(route(), u"/forget-otp");
        typeCode(code.value_or(server.lastCodeSent()));
        ASSERT_EQ(route(), u"/forget-form");
    }
    void fillPasswords(const QString &newPassword, const QString &confirm)
    {
        // `clearAndType` replaces what a field holds, so calling `fillPasswords` again overwrites
        // the earlier text rather than appending to it.
        auto &form = view<ForgetFormView>();
        clearAndType(form.newPasswordField()->lineEdit(), newPassword);
        clearAndType(form.confirmPasswordField()->lineEdit(), confirm);
    }
    StandinServer::Reply signInAtServer(const QString &password) const
    {
        // Sends the same fields the sign-in screen sends, with dial code 91 and the master
        // contact. The tests read a 406 status as a refused password.
        return server.call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                            {"regContact", demo.masterContact.toStdString()},
                                                            {"loginUserName", login().toStdString()},
                                                            {"loginPassword", password.toStdString()}});
    }
};

TEST_F(ForgetPasswordTest, TheRecoveryRoadSetsANewPasswordThatSignsIn)
{
    // The ask is sent from the sign-in screen with the staff contact; comparing dumped text fails
    // on any changed value and on any extra key.
    ASSERT_NO_FATAL_FAILURE(askRecoveryCode(demo.masterContact, login()));
    Json expectedAsk = Json::object();
    expectedAsk["skipMiddleWare"] = true;
    expectedAsk["countryCode"] = "91";
    expectedAsk["regContact"] = demo.masterContact.toStdString();
    expectedAsk["staffContact"] = login().toStdString();
    EXPECT_EQ(onlyBody("entry/createForgotOtp").dump(), expectedAsk.dump());
    EXPECT_EQ(route(), u"/forget-otp");
    EXPECT_TRUE(bannerTexts().empty()) << "the recovery code screen shows no banner";
    // The code screen put the button back, so CONTINUE acts at the first press.
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    // The id must be captured here, because a successful save empties `global.staffId` and the
    // save body has to carry this value.
    const QString staffId = global.staffId;
    EXPECT_EQ(staffId.size(), 24);

    const QString code = server.lastCodeSent();
    typeCode(code);
    ASSERT_EQ(route(), u"/forget-form");
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    fillPasswords(QStringLiteral("brand-new-1"), QStringLiteral("brand-new-1"));
    press(view<ForgetFormView>().setPasswordButton());

    Json expected = Json::object();
    expected["skipMiddleWare"] = true;
    expected["staffId"] = staffId.toStdString();
    expected["resetPasswordNew"] = "brand-new-1";
    expected["resetPasswordConfirm"] = "brand-new-1";
    expected["countryCode"] = "91";
    expected["regContact"] = demo.masterContact.toStdString();
    // The code sent back is the one typed on the code screen, which is the last one the server
    // issued.
    expected["otp"] = code.toStdString();
    EXPECT_EQ(onlyBody("entry/saveForgotPassword").dump(), expected.dump());
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"Password Changed Successfully"});
    EXPECT_EQ(route(), u"/login");
    // A successful save empties the stored staff id, and the button is back to Idle.
    EXPECT_TRUE(global.staffId.isEmpty());
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);

    // The sign-in screen signs in with the new password at the first press.
    auto &signIn = view<LoginView>();
    type(signIn.phoneField()->numberEdit(), demo.masterContact);
    type(signIn.userContactField()->lineEdit(), login());
    type(signIn.passwordField()->lineEdit(), QStringLiteral("brand-new-1"));
    press(signIn.signInButton());
    EXPECT_EQ(route(), u"/dashboard/home-page");
    // Signing in directly with the old demo password is refused, which shows the save replaced the
    // password rather than adding a second one.
    EXPECT_EQ(signInAtServer(demo.password).status, 406) << "the old password is gone";
}

TEST_F(ForgetPasswordTest, TheBackArrowReturnsToTheSignInScreen)
{
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("forgotPasswordLink")), Qt::LeftButton);
    ASSERT_EQ(route(), u"/forget-init");
    QTest::mouseClick(view<ForgetInitView>().backButton(), Qt::LeftButton);
    EXPECT_EQ(route(), u"/login");
    // A history of one entry shows the back arrow popped the recovery screen instead of pushing
    // the sign-in screen on top of it.
    EXPECT_EQ(router.history().size(), 1);
}

TEST_F(ForgetPasswordTest, PasswordMisMatchFollowsTheNewPasswordAsItChanges)
{
    // Stores a staff id, as the code step does, and then replaces the whole history with the form
    // without asking for a code.
    global.staffId = QStringLiteral("65f0c0de0000000000000009");
    router.offAllNamed(QStringLiteral("/forget-form"));
    auto &form = view<ForgetFormView>();
    QLineEdit *newPassword = form.newPasswordField()->lineEdit();
    QLineEdit *confirm = form.confirmPasswordField()->lineEdit();
    // Each act types onto what the field already holds, so the messages follow the accumulated
    // text. "abcde" has five characters and gets the length message. A confirmation of "abcdef"
    // then mismatches. Appending "f" makes the new password "abcdef", equal to the confirmation,
    // and both messages clear. Appending "g" makes it "abcdefg", so the confirmation shows a
    // mismatch again, because it is rechecked when the other field changes. An empty confirmation
    // gets the empty-field message instead of a mismatch.
    const struct {
        const char *step;
        std::function<void()> act;
        const char *newMessage;
        const char *confirmMessage;
    } steps[] = {
        {"five characters", [&] { type(newPassword, QStringLiteral("abcde")); },
         "Value must have a length greater than or equal to 6.", ""},
        {"a different confirmation", [&] { type(confirm, QStringLiteral("abcdef")); },
         "Value must have a length greater than or equal to 6.", "Password Mis-Match"},
        {"the new password grows to match", [&] { type(newPassword, QStringLiteral("f")); }, "", ""},
        {"and then differs again", [&] { type(newPassword, QStringLiteral("g")); }, "", "Password Mis-Match"},
        {"the confirmation emptied", [&] { clearAndType(confirm, QString()); }, "", "This field cannot be empty."},
        {"both equal", [&] { clearAndType(confirm, QStringLiteral("abcdefg")); }, "", ""},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(form.newPasswordField()->errorText(), s.newMessage);
        EXPECT_EQ(form.confirmPasswordField()->errorText(), s.confirmMessage);
    }

    // One eye shows and hides both.
    EXPECT_EQ(newPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(confirm->echoMode(), QLineEdit::Password);
    // The eye lives on the confirmation field, yet triggering it switches both fields out of
    // Password mode.
    confirm->findChild<QAction *>(QStringLiteral("resetPasswordConfirmEye"))->trigger();
    EXPECT_EQ(newPassword->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(confirm->echoMode(), QLineEdit::Normal);

    // The texts differ only in their last letter. Pressing shows the mismatch, and `processEvents`
    // lets any queued request go out before the check that no save was sent.
    fillPasswords(QStringLiteral("abcdefg"), QStringLiteral("abcdefh"));
    QTest::mouseClick(form.setPasswordButton()->button(), Qt::LeftButton);
    EXPECT_EQ(form.confirmPasswordField()->errorText(), "Password Mis-Match");
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo("entry/saveForgotPassword").empty());
}

// Report screenshots cover the code and both passwords, also with the eye open.
TEST_F(ForgetPasswordTest, CodeAndPasswordsAreCoveredInReportScreenshots)
{
    ASSERT_NO_FATAL_FAILURE(askRecoveryCode(demo.masterContact, login()));
    ASSERT_EQ(route(), u"/forget-otp");
    QWidget *code = view<OneTimeCodeView>().codeField();
    ASSERT_NE(code, nullptr);
    // Only three characters of the code are typed, so a partly entered code must be covered too.
    type(code, server.lastCodeSent().left(3));
    EXPECT_TRUE(::test::coveredInReportScreenshot(code));

    global.staffId = QStringLiteral("65f0c0de0000000000000009");
    router.offAllNamed(QStringLiteral("/forget-form"));
    auto &form = view<ForgetFormView>();
    fillPasswords(QStringLiteral("brand-new-1"), QStringLiteral("brand-new-1"));
    QLineEdit *confirm = form.confirmPasswordField()->lineEdit();
    // With the eye open the passwords show as plain text, so the covering check must also hold in
    // Normal echo mode.
    confirm->findChild<QAction *>(QStringLiteral("resetPasswordConfirmEye"))->trigger();
    ASSERT_EQ(confirm->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(::test::coveredInReportScreenshot(form.newPasswordField()->lineEdit()));
    EXPECT_TRUE(::test::coveredInReportScreenshot(confirm));
}

TEST_F(ForgetPasswordTest, ARefusedCodeKeepsThePasswordsAndTheStaffId)
{
    // Returns a code that always differs from the sent one: "111111" when the server sent
    // "000000", otherwise "000000".
    auto wrong = [](const QString &sent) {
        return sent == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000");
    };
    // `beforeSending` changes the server after the form is filled and before the press. Expired
    // moves the server clock one second past ten minutes. Used-already spends the right code on a
    // direct save with another password, so the screen's second use gets "Incorrect Code".
    // Too-many makes five direct saves with a wrong code, so the right code is then refused with
    // the lockout message.
    const struct {
        const char *what;
        bool typeWrongCode;
        std::function<void(StandinServer &, const QString &staffId, const QString &sent)> beforeSending;
        const char *banner;
    } cases[] = {
        {"wrong code", true, [](auto &, auto &, auto &) {}, "Incorrect Code"},
        {"expired code", false, [](auto &s, auto &, auto &) { s.advanceClock(10min + 1s); },
         "This code has expired. Please ask for a new code"},
        {"code used already", false,
         [&](auto &s, const QString &staffId, const QString &sent) {
             s.call(QStringLiteral("entry/saveForgotPassword"), {{"staffId", staffId.toStdString()},
                                                                 {"resetPasswordNew", "other-pass"},
                                                                 {"resetPasswordConfirm", "other-pass"},
                                                                 {"countryCode", "91"},
                                                                 {"regContact", demo.masterContact.toStdString()},
                                                                 {"otp", sent.toStdString()}});
         },
         "Incorrect Code"},
        {"too many wrong codes", false,
         [&](auto &s, const QString &staffId, const QString &sent) {
             for (int i = 0; i < 5; ++i)
                 s.call(QStringLiteral("entry/saveForgotPassword"), {{"staffId", staffId.toStdString()},
                                                                     {"resetPasswordNew", "other-pass"},
                                                                     {"resetPasswordConfirm", "other-pass"},
                                                                     {"countryCode", "91"},
                                                                     {"regContact", demo.masterContact.toStdString()},
                                                                     {"otp", wrong(sent).toStdString()}});
         },
         "Too many wrong codes. Please try again in 30 minutes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Reopening sign-in and resetting the server on each pass keeps the clock, the spent codes
        // and the wrong-code count from carrying into the next case.
        router.offAllNamed(QStringLiteral("/login"));
        server.reset();
        ASSERT_NO_FATAL_FAILURE(askRecoveryCode(demo.masterContact, login()));
        const QString sent = server.lastCodeSent();
        // A wrong code still reaches the form; the code is judged only when the password is saved.
        typeCode(c.typeWrongCode ? wrong(sent) : sent);
        ASSERT_EQ(route(), u"/forget-form");
        fillPasswords(QStringLiteral("brand-new-1"), QStringLiteral("brand-new-1"));
        const QString staffId = global.staffId;
        c.beforeSending(server, staffId, sent);
        // Cleared so that only the banners raised by the save are compared.
        banners.banners.clear();
        press(view<ForgetFormView>().setPasswordButton());
        EXPECT_EQ(bannerTexts(), std::vector<QString>{c.banner});
        EXPECT_EQ(route(), u"/forget-form");
        // A refusal keeps the route, the staff id and both passwords, so the user can simply try
        // again.
        EXPECT_EQ(global.staffId, staffId);
        EXPECT_EQ(view<ForgetFormView>().newPasswordField()->lineEdit()->text(), "brand-new-1");
        EXPECT_EQ(view<ForgetFormView>().confirmPasswordField()->lineEdit()->text(), "brand-new-1");
        expectFailedThenIdle();
        // A direct sign-in with the new password is still refused, so no refused case saved it.
        EXPECT_EQ(signInAtServer(QStringLiteral("brand-new-1")).status, 406);
    }
}

TEST_F(ForgetPasswordTest, AFailedCallKeepsTheScreenAndWhatWasTyped)
{
    // Each failure kind from the fixture is tried once at the code request and once at the
    // password save.
    for (const Failure &f : failures()) {
        for (const char *endpoint : {"entry/createForgotOtp", "entry/saveForgotPassword"}) {
            SCOPED_TRACE(std::string(f.what) + " at " + endpoint);
            router.offAllNamed(QStringLiteral("/login"));
            server.reset();
            // Clears the request-timeout variable so each case begins without one, whatever an
            // earlier case's `arrange` set.
            qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
            const bool atForm = QString::fromUtf8(endpoint) == u"entry/saveForgotPassword";
            // For the save, `reachForm` must first complete the code request before the failure is
            // arranged. For the code request, the fields are only filled, so the arranged failure
            // hits the first send.
            if (atForm) {
                ASSERT_NO_FATAL_FAILURE(reachForm());
                fillPasswords(QStringLiteral("brand-new-1"), QStringLiteral("brand-new-1"));
            } else {
                QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("forgotPasswordLink")),
                                  Qt::LeftButton);
                type(view<ForgetInitView>().phoneField()->numberEdit(), demo.masterContact);
                type(view<ForgetInitView>().staffContactField()->lineEdit(), login());
            }
            const QString staffId = global.staffId;
            f.arrange(server, endpoint);
            banners.banners.clear();
            // Only reports raised by this press are inspected below; if none were raised, the loop
            // checks nothing.
            reports.reports.clear();
            if (atForm)
                press(view<ForgetFormView>().setPasswordButton());
            else
                press(view<ForgetInitView>().sendButton());
            EXPECT_EQ(bannerTexts(), std::vector<QString>{f.banner});
            if (atForm) {
                EXPECT_EQ(route(), u"/forget-form");
                EXPECT_EQ(view<ForgetFormView>().newPasswordField()->lineEdit()->text(), "brand-new-1");
                EXPECT_EQ(global.staffId, staffId);
                // Neither the code nor the passwords reach the failure report.
                for (const auto &report : reports.reports) {
                    const std::string context = report.contexts.dump();
                    // The dumped report contexts are searched as text for the code and for the
                    // typed password.
                    EXPECT_EQ(context.find(server.lastCodeSent().toStdString()), std::string::npos) << context;
                    EXPECT_EQ(context.find("brand-new-1"), std::string::npos) << context;
                }
            } else {
                EXPECT_EQ(route(), u"/forget-init");
                // The phone field keeps the national number without the dial code.
                EXPECT_EQ(view<ForgetInitView>().phoneField()->value().nationalNumber, demo.masterContact);
                EXPECT_EQ(view<ForgetInitView>().staffContactField()->lineEdit()->text(), login());
            }
            expectFailedThenIdle();
        }
    }
}

TEST_F(ForgetPasswordTest, TheResetRequestChecksItsFieldsBeforeSending)
{
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("forgotPasswordLink")), Qt::LeftButton);
    auto &init = view<ForgetInitView>();
    type(init.phoneField()->numberEdit(), demo.masterContact);
    // Five characters are one short of the minimum. The field check stops the press before the
    // button leaves Idle.
    type(init.staffContactField()->lineEdit(), QStringLiteral("12345"));
    QTest::mouseClick(init.sendButton()->button(), Qt::LeftButton);
    EXPECT_EQ(init.staffContactField()->errorText(), "Value must have a length greater than or equal to 6.");
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);

    // A Delhi landline as the master contact.
    clearAndType(init.phoneField()->numberEdit(), QStringLiteral("1123456789"));
    type(init.staffContactField()->lineEdit(), QStringLiteral("6"));
    press(init.sendButton());
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"Invalid Master Contact"});
    expectFailedThenIdle();
    EXPECT_TRUE(server.requestsTo("entry/createForgotOtp").empty());
}

}  // namespace

TEST_F(ForgetPasswordTest, EachScreenLaysOutSoundlyAtEveryWidth)
{
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("forgotPasswordLink")), Qt::LeftButton);
    ASSERT_EQ(route(), u"/forget-init");
    ::test::expectLayoutSound(router.view());
    // `askRecoveryCode` is started from the sign-in screen here, as in the other tests; the code
    // and form screens are then each checked in turn.
    router.offAllNamed(QStringLiteral("/login"));
    ASSERT_NO_FATAL_FAILURE(askRecoveryCode(demo.masterContact, login()));
    ASSERT_EQ(route(), u"/forget-otp");
    ::test::expectLayoutSound(router.view());
    typeCode(server.lastCodeSent());
    ASSERT_EQ(route(), u"/forget-form");
    ::test::expectLayoutSound(router.view());
}
