/*
 * Tests the three sign-up screens: /sign-up-init asks for a code for the contact, /sign-up-otp
 * takes the code, and /sign-up-form sends the business details with that code to entry/signUp. A
 * successful code request fills global.staffId, which the form needs and which is kept through
 * every refused or failed sign-up, then cleared once the account is created. The fixture provides
 * askSignUpCode, typeCode, failures() and expectFailedThenIdle, and SignUpTest adds reachForm,
 * fillForm and lineEditOf on top of them. Each test drives the screens with simulated input and
 * checks the request bodies, the banners, the route, the button state and the layout.
 */
#include "support/account_codes_fixture.h"
#include "support/layout_check.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// A ten-digit national number, sent with dial code 91 in every request below.
constexpr const char *kNewContact = "9811122233";

class SignUpTest : public ::test::AccountCodesTest {
protected:
    // On to the registration form with the code as typed (the one sent by default).
    void reachForm(const QString &contact = QString::fromUtf8(kNewContact), std::optional<QString> code = std::nullopt)
    {
        // ASSERT_* in a void helper only returns from the helper, so callers wrap reachForm in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NO_FATAL_FAILURE(askSignUpCode(contact));
        ASSERT_EQ(route(), u"/sign-up-otp");
        // With no code given, the code the server sent last is typed, so the form is reached with
        // a valid code.
        typeCode(code.value_or(server.lastCodeSent()));
        ASSERT_EQ(route(), u"/sign-up-form");
    }
    void fillForm()
    {
        // Fills the four fields that the form's own checks require; the referral code stays empty.
        auto &form = view<SignUpFormView>();
        type(lineEditOf("businessName"), QStringLiteral("Iron Temple"));
        type(lineEditOf("businessEmail"), QStringLiteral("iron@temple.example"));
        type(lineEditOf("businessAddress"), QStringLiteral("1 Main Road"));
        // The state is a drop-down only when the dial code is 91, so the assertion stops fillForm
        // on any other form.
        auto *state = qobject_cast<forms::DropDownField *>(form.field(QStringLiteral("businessState")));
        ASSERT_NE(state, nullptr);
        // Chosen by its visible text, so the state is not tied to a position in the list.
        state->comboBox()->setCurrentIndex(state->comboBox()->findText(QStringLiteral("Kerala")));
    }
    QLineEdit *lineEditOf(const char *name) const
    {
        // Null when the field is missing or is not a text field; callers that dereference it
        // expect the field to exist.
        auto *field = qobject_cast<forms::TextField *>(view<SignUpFormView>().field(QString::fromUtf8(name)));
        return field ? field->lineEdit() : nullptr;
    }
};

TEST_F(SignUpTest, ANewClubSignsUpWithTheCodeAndThenSignsIn)
{
    ASSERT_NO_FATAL_FAILURE(askSignUpCode(QString::fromUtf8(kNewContact)));
    // The code request carries only the dial code and the national number, in this order.
    EXPECT_EQ(onlyBody("entry/createOtp").dump(), R"({"countryCode":"91","regContact":"9811122233"})");
    EXPECT_EQ(route(), u"/sign-up-otp");
    // The reply's staff id, 24 characters long, is kept for the form.
    EXPECT_EQ(global.staffId.size(), 24);
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"OTP Send on WhatsApp"});
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);

    // The code as the WhatsApp message carries it; the sixth digit continues by itself.
    const QString code = server.lastCodeSent();
    ASSERT_EQ(code.size(), 6);
    // Five digits plus Continue stay put; typing the sixth moves on by itself.
    typeCode(code.left(5));
    QTest::mouseClick(view<OneTimeCodeView>().continueButton()->button(), Qt::LeftButton);
    EXPECT_EQ(route(), u"/sign-up-otp") << "five digits do not continue";
    typeCode(code.right(1));
    ASSERT_EQ(route(), u"/sign-up-form");

    auto &form = view<SignUpFormView>();
    EXPECT_EQ(text(form.field(QStringLiteral("businessCountry"))), "India");
    ASSERT_NO_FATAL_FAILURE(fillForm());
    // Copied now because a successful sign-up clears global.staffId, as checked below.
    const QString staffId = global.staffId;
    banners.banners.clear();
    press(form.signUpButton());

    // The whole sign-up body: form fields, an empty referralCode, the dial code, the contact, the
    // code and the staff id from the code request.
    Json expected = Json::object();
    expected["staffId"] = staffId.toStdString();
    expected["businessName"] = "Iron Temple";
    expected["businessEmail"] = "iron@temple.example";
    expected["businessAddress"] = "1 Main Road";
    expected["businessState"] = "Kerala";
    expected["businessCountry"] = "India";
    expected["referralCode"] = "";
    expected["countryCode"] = "91";
    expected["regContact"] = kNewContact;
    expected["otp"] = code.toStdString();
    EXPECT_EQ(onlyBody("entry/signUp").dump(), expected.dump());
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"Account Created Successfully"});
    EXPECT_EQ(route(), u"/login");
    EXPECT_TRUE(global.staffId.isEmpty());
    // The sign-in screen's button is ready at once.
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);

    // The new owner signs in with the password the server sent by WhatsApp.
    const auto messages = server.messagesSent();
    ASSERT_FALSE(messages.empty());
    const QString password = QString::fromStdString(messages.back().value("password", ""));
    auto &login = view<LoginView>();
    type(login.phoneField()->numberEdit(), QString::fromUtf8(kNewContact));
    type(login.userContactField()->lineEdit(), QString::fromUtf8(kNewContact));
    type(login.passwordField()->lineEdit(), password);
    press(login.signInButton());
    EXPECT_EQ(route(), u"/dashboard/home-page");
}

TEST_F(SignUpTest, ARefusedCodeKeepsTheFormAndTheStaffId)
{
    struct Case {
        const char *what;
        // Returns the code to type on the code screen; the code is checked only when the form is
        // sent, so a wrong one still reaches the form.
        std::function<QString(StandinServer &, const QString &sent)> codeToType;
        // Alters the server's state after the form is filled and before it is sent.
        std::function<void(StandinServer &, const QString &sent)> beforeSending;
        const char *banner;
    };
    // Each case asks a code for a contact of its own; a code answers only for that contact.
    QString contact;
    // Posts to entry/signUp directly, bypassing the screens; contact is captured by reference, so
    // each call uses the current case's contact.
    auto send = [&contact](StandinServer &s, const QString &staffId, const QString &otp) {
        return s.call(QStringLiteral("entry/signUp"), {{"staffId", staffId.toStdString()},
                                                       {"countryCode", "91"},
                                                       {"regContact", contact.toStdString()},
                                                       {"otp", otp.toStdString()}});
    };
    const Case cases[] = {
        {"wrong code",
         [](auto &, const QString &sent) {
             // Any six digits other than the sent code; the two choices differ, so one of them
             // never matches.
             return sent == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000");
         },
         [](auto &, const QString &) {}, "Incorrect Code"},
        {"expired code", [](auto &, const QString &sent) { return sent; },
         [](auto &s, const QString &) { s.advanceClock(10min + 1s); },
         "This code has expired. Please ask for a new code"},
        {"code used already", [](auto &, const QString &sent) { return sent; },
         [&](auto &s, const QString &sent) { send(s, global.staffId, sent); }, "Incorrect Code"},
        {"too many wrong codes", [](auto &, const QString &sent) { return sent; },
         [&](auto &s, const QString &sent) {
             // Five wrong codes first, then the right code from the form is refused with the
             // lock-out message.
             for (int i = 0; i < 5; ++i)
                 send(s, global.staffId, sent == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000"));
         },
         "Too many wrong codes. Please try again in 30 minutes"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from sign-in with a fresh server and its own contact: 9811100010,
        // 9811100011 and so on.
        router.offAllNamed(QStringLiteral("/login"));
        server.reset();
        contact = QStringLiteral("98111000%1").arg(10 + n++);
        ASSERT_NO_FATAL_FAILURE(askSignUpCode(contact));
        const QString sent = server.lastCodeSent();
        typeCode(c.codeToType(server, sent));
        ASSERT_EQ(route(), u"/sign-up-form");
        ASSERT_NO_FATAL_FAILURE(fillForm());
        const QString staffId = global.staffId;
        c.beforeSending(server, sent);
        banners.banners.clear();
        press(view<SignUpFormView>().signUpButton());
        EXPECT_EQ(bannerTexts(), std::vector<QString>{c.banner});
        EXPECT_EQ(route(), u"/sign-up-form");
        // A refused code keeps the staff id, the route and everything typed into the form.
        EXPECT_EQ(global.staffId, staffId);
        EXPECT_EQ(lineEditOf("businessName")->text(), "Iron Temple");
        EXPECT_EQ(lineEditOf("businessAddress")->text(), "1 Main Road");
        expectFailedThenIdle();
    }
}

TEST_F(SignUpTest, AFailedCallKeepsTheScreenAndWhatWasTyped)
{
    // Every failure kind from failures(), applied once at the code request and once at the
    // sign-up.
    for (const Failure &f : failures()) {
        for (const char *endpoint : {"entry/createOtp", "entry/signUp"}) {
            SCOPED_TRACE(std::string(f.what) + " at " + endpoint);
            router.offAllNamed(QStringLiteral("/login"));
            server.reset();
            // Clears any request timeout a previous iteration left in the environment.
            qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
            // Cleared so a staff id from the last iteration cannot carry over into this one.
            global.staffId.clear();
            const bool atForm = QString::fromUtf8(endpoint) == u"entry/signUp";
            if (atForm) {
                ASSERT_NO_FATAL_FAILURE(reachForm());
                ASSERT_NO_FATAL_FAILURE(fillForm());
            } else {
                // The register link on the sign-in page opens /sign-up-init.
                QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("registerLink")), Qt::LeftButton);
                type(view<SignUpInitView>().phoneField()->numberEdit(), QString::fromUtf8(kNewContact));
            }
            // Empty on the code-request path; on the form path it comes from the code request.
            const QString staffId = global.staffId;
            f.arrange(server, endpoint);
            banners.banners.clear();
            reports.reports.clear();
            if (atForm)
                press(view<SignUpFormView>().signUpButton());
            else
                press(view<SignUpInitView>().sendButton());
            EXPECT_EQ(bannerTexts(), std::vector<QString>{f.banner});
            if (atForm) {
                EXPECT_EQ(route(), u"/sign-up-form");
                EXPECT_EQ(lineEditOf("businessEmail")->text(), "iron@temple.example");
                EXPECT_EQ(global.staffId, staffId);
            } else {
                EXPECT_EQ(route(), u"/sign-up-init");
                EXPECT_EQ(view<SignUpInitView>().phoneField()->value().nationalNumber, kNewContact);
            }
            expectFailedThenIdle();
            // The code is a secret: its failure reports do not carry it.
            for (const auto &report : reports.reports)
                EXPECT_EQ(report.contexts.dump().find("\"otp\":\"" + server.lastCodeSent().toStdString()),
                          std::string::npos);
        }
    }
}

// A reply that names no staff record cannot go on to the code screen: it is a failure,
// told and reported, not a silent one.
TEST_F(SignUpTest, ACodeReplyWithoutTheStaffIdIsAToldAndReportedFailure)
{
    // A 200 reply whose data has no staff id; the test expects one banner, one report, no staff id
    // and no move to the code screen.
    server.failWithBody(QStringLiteral("entry/createOtp"), 200, R"({"message":"OTP Sent","data":{}})");
    reports.reports.clear();
    ASSERT_NO_FATAL_FAILURE(askSignUpCode(QString::fromUtf8(kNewContact)));
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"Something Went Wrong"});
    EXPECT_EQ(route(), u"/sign-up-init");
    EXPECT_TRUE(global.staffId.isEmpty());
    EXPECT_EQ(reports.reports.size(), 1u);
    expectFailedThenIdle();
}

TEST_F(SignUpTest, ANumberThatIsNoMobileNumberSendsNothing)
{
    // A Delhi landline.
    ASSERT_NO_FATAL_FAILURE(askSignUpCode(QStringLiteral("1123456789")));
    // The number is refused before any request is made.
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"Invalid Contact"});
    EXPECT_TRUE(server.requestsTo("entry/createOtp").empty());
    EXPECT_EQ(route(), u"/sign-up-init");
    expectFailedThenIdle();
}

// Opening the code or form screen directly, with no staff id from a code request, sends the user
// back to sign-in without a banner.
TEST_F(SignUpTest, TheCodeAndFormScreensNeedACodeRequestedFirst)
{
    for (const char *screen : {"/sign-up-otp", "/sign-up-form"}) {
        SCOPED_TRACE(screen);
        global.staffId.clear();
        router.offAllNamed(QStringLiteral("/login"));
        router.toNamed(QString::fromUtf8(screen), {{QStringLiteral("countryCode"), QStringLiteral("91")}});
        EXPECT_EVENTUALLY(route() == u"/login");
    }
    EXPECT_TRUE(bannerTexts().empty());
}

TEST_F(SignUpTest, OnlyTheIndianDialCodeOffersTheStatesAndIndia)
{
    // A staff id is set by hand, so the form opens directly for each dial code.
    global.staffId = QStringLiteral("65f0c0de0000000000000009");
    const struct {
        const char *what;
        QVariantMap arguments;
        bool dropDown;
        const char *country;
    } cases[] = {
        {"India", {{QStringLiteral("countryCode"), QStringLiteral("91")}}, true, "India"},
        {"another country", {{QStringLiteral("countryCode"), QStringLiteral("1")}}, false, ""},
        {"no dial code", {}, false, ""},
    };
    // Dial code 91 gives a state drop-down of 38 entries and "India" as the country; any other
    // dial code, or none, gives no drop-down and an empty country.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        router.offAllNamed(QStringLiteral("/sign-up-form"), c.arguments);
        auto &form = view<SignUpFormView>();
        forms::Field *state = form.field(QStringLiteral("businessState"));
        EXPECT_EQ(qobject_cast<forms::DropDownField *>(state) != nullptr, c.dropDown);
        if (auto *list = qobject_cast<forms::DropDownField *>(state))
            EXPECT_EQ(list->comboBox()->count(), 38);
        EXPECT_EQ(text(form.field(QStringLiteral("businessCountry"))), c.country);
    }
}

// An empty form shows an error on each required field, sends nothing and leaves the button Idle;
// the referral code is optional.
TEST_F(SignUpTest, TheFormChecksStopTheSaveWithTheirMessages)
{
    ASSERT_NO_FATAL_FAILURE(reachForm());
    auto &form = view<SignUpFormView>();
    QTest::mouseClick(form.signUpButton()->button(), Qt::LeftButton);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    EXPECT_EQ(form.field(QStringLiteral("businessName"))->errorText(), "This field cannot be empty.");
    EXPECT_EQ(form.field(QStringLiteral("businessEmail"))->errorText(), "This field requires a valid email address.");
    EXPECT_EQ(form.field(QStringLiteral("businessAddress"))->errorText(), "This field cannot be empty.");
    EXPECT_EQ(form.field(QStringLiteral("businessState"))->errorText(), "This field cannot be empty.");
    EXPECT_EQ(form.field(QStringLiteral("referralCode"))->errorText(), "");
    EXPECT_TRUE(server.requestsTo("entry/signUp").empty());
}

TEST_F(SignUpTest, ALongPressOffersTheClipboardsFirstSixCharacters)
{
    ASSERT_NO_FATAL_FAILURE(askSignUpCode(QString::fromUtf8(kNewContact)));
    const QString code = server.lastCodeSent();
    // Leading spaces, two extra digits and a trailing newline: after trimming, the first six
    // characters are exactly the code.
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + code + QStringLiteral("99 \n"));
    ui::OtpField *field = view<OneTimeCodeView>().codeField();

    // The first question is answered with Cancel.
    dialogs.setNextAnswer(false);
    // A long press is a press held for kLongPressMs on the test clock.
    QTest::mousePress(field, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(ui::OtpField::kLongPressMs));
    QTest::mouseRelease(field, Qt::LeftButton);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Paste Code");
    EXPECT_EQ(dialogs.asked()[0].message, "Do you want to paste this code " + code + " ?");
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, "Paste");
    EXPECT_EQ(dialogs.asked()[0].cancelLabel, "Cancel");
    QCoreApplication::processEvents();
    // Cancelling leaves the code field empty.
    EXPECT_EQ(field->text(), "") << "cancelled";

    // A short click asks nothing.
    QTest::mouseClick(field, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(ui::OtpField::kLongPressMs));
    EXPECT_EQ(dialogs.asked().size(), 1u);

    // Accepting pastes the code, and a complete code moves on to the form.
    dialogs.setNextAnswer(true);
    QTest::mousePress(field, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(ui::OtpField::kLongPressMs));
    EXPECT_EVENTUALLY(route() == u"/sign-up-form");
}

}  // namespace

// Checks the layout of the code screen, the form and the first screen, each at every width.
TEST_F(SignUpTest, EachScreenLaysOutSoundlyAtEveryWidth)
{
    ASSERT_NO_FATAL_FAILURE(askSignUpCode(QString::fromUtf8(kNewContact)));
    ASSERT_EQ(route(), u"/sign-up-otp");
    ::test::expectLayoutSound(router.view());
    typeCode(server.lastCodeSent());
    ASSERT_EQ(route(), u"/sign-up-form");
    ::test::expectLayoutSound(router.view());
    // And the first screen, as it opens.
    router.offAllNamed(QStringLiteral("/login"));
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("registerLink")), Qt::LeftButton);
    ASSERT_EQ(route(), u"/sign-up-init");
    ::test::expectLayoutSound(router.view());
}
