#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/auth/bindings/login_binding.h"
#include "support/start_pages_fixture.h"
#include "app/modules/auth/views/login_view.h"
#include "app/theme/device_info.h"
#include "platform/forms/fields.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/progress_button.h"

#include "support/layout_check.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

class LoginTest : public ::test::StartPagesTest {
protected:
    void SetUp() override
    {
        StartPagesTest::SetUp();
        // Installs the sign-in route with its view, controller and binding before opening it.
        install({{.name = QStringLiteral("/login"),
                  .page = nav::controllerPage<LoginView, LoginController>(),
                  .binding = std::make_shared<LoginBinding>()}});
        router.offAllNamed(QStringLiteral("/login"));
        // The server is reset after the screen opens, so request lists hold only what the test
        // itself causes.
        server.reset();
        banners.banners.clear();
    }

    // Valid only while the current page is the sign-in screen.
    LoginView &view() const { return *qobject_cast<LoginView *>(page()); }

    void type(QWidget *edit, const QString &text)
    {
        // The field takes focus before the keys, as it would for a user. `fill` therefore leaves
        // the focus on the password, which the keyboard test relies on.
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    void fill(const QString &master, const QString &user, const QString &password)
    {
        type(view().phoneField()->numberEdit(), master);
        type(view().userContactField()->lineEdit(), user);
        type(view().passwordField()->lineEdit(), password);
    }

    void pressSignIn() { QTest::mouseClick(view().signInButton()->button(), Qt::LeftButton); }

    // Presses "Sign In" and waits until the save has ended one way or the other.
    void signIn()
    {
        pressSignIn();
        // Either outcome ends the wait; callers then check which one was reached.
        ASSERT_EVENTUALLY(global.buttonState.get() == ButtonState::Success
                          || global.buttonState.get() == ButtonState::Fail);
    }

    // Initialized from `server` after the base fixture is built.
    ferrowin::test::StandinServer::DemoAccount demo = server.demoAccount();
};

TEST_F(LoginTest, SignInSendsTheExactBodyStoresTheTokenAndOpensTheHomePage)
{
    // Set beforehand so the check after sign-in shows that sign-in empties it.
    global.syncDate.set(QStringLiteral("2024-01-01"));
    fill(demo.masterContact, demo.userContact, demo.password);
    signIn();

    const auto requests = server.requestsTo("entry/signIn");
    ASSERT_EQ(requests.size(), 1u);
    Json expected = Json::object();
    // The device record is built the same way the app builds it, so the dumped bodies match only
    // if every field agrees.
    expected["deviceInfo"] = MyDeviceInfo::record(DeviceFacts::read());
    expected["loginType"] = "Admin";
    expected["countryCode"] = "91";
    expected["regContact"] = demo.masterContact.toStdString();
    expected["loginUserName"] = demo.userContact.toStdString();
    expected["loginPassword"] = demo.password.toStdString();
    EXPECT_EQ(requests[0].json().dump(), expected.dump());
    // The sign-in request goes out before any token exists, so it carries no authorization header.
    EXPECT_FALSE(requests[0].headers.contains("authorization"));

    EXPECT_EQ(global.buttonState.get(), ButtonState::Success);
    const QString token = StorageHelper::read(QStringLiteral("token")).toString();
    EXPECT_FALSE(token.isEmpty());
    // The stored token is accepted on an authorized call, which shows it is the one the server
    // issued.
    EXPECT_EQ(server.call("common/getOne", {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}}, token).status,
              200);
    EXPECT_EQ(global.syncDate.get(), QString());
    EXPECT_FALSE(global.isLoggedOut);
    EXPECT_EQ(route(), u"/dashboard/home-page");
    // One history entry shows the sign-in replaced the history, so going back does not return to
    // this screen.
    EXPECT_EQ(router.history().size(), 1);
}

// The ways a screen reader or an automation tool puts text into a field: no key is
// pressed, so the field must take its value from the change of its text.
struct AccessibleEntry {
    const char *what;
    std::function<void(QWidget *edit, const QString &text)> enter;
};

// Two entries go through `QAccessibleInterface`, and the third sets the text from code; none of
// them sends key events.
const AccessibleEntry kAccessibleEntries[] = {
    {"the value text",
     [](QWidget *edit, const QString &text) {
         QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit);
         ASSERT_TRUE(field);
         field->setText(QAccessible::Value, text);
     }},
    {"the editable text",
     [](QWidget *edit, const QString &text) {
         QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit);
         ASSERT_TRUE(field && field->editableTextInterface() && field->textInterface());
         // Replacing the text from 0 to the character count replaces the whole content, whatever
         // it held.
         field->editableTextInterface()->replaceText(0, field->textInterface()->characterCount(), text);
     }},
    {"setText", [](QWidget *edit, const QString &text) { qobject_cast<QLineEdit *>(edit)->setText(text); }},
};

TEST_F(LoginTest, TextsSetThroughTheAccessibilityInterfaceSignIn)
{
    for (const AccessibleEntry &entry : kAccessibleEntries) {
        SCOPED_TRACE(entry.what);
        router.offAllNamed(QStringLiteral("/login"));
        server.reset();
        banners.banners.clear();
        // The previous pass left Success, so the button is put back to Idle before the next
        // sign-in.
        global.buttonState.set(ButtonState::Idle);
        entry.enter(view().phoneField()->numberEdit(), demo.masterContact);
        entry.enter(view().userContactField()->lineEdit(), demo.userContact);
        entry.enter(view().passwordField()->lineEdit(), demo.password);
        EXPECT_EQ(view().phoneField()->numberEdit()->text(), demo.masterContact);
        signIn();
        EXPECT_EQ(bannerTexts(), std::vector<QString>{});
        EXPECT_EQ(global.buttonState.get(), ButtonState::Success);
        const auto requests = server.requestsTo("entry/signIn");
        ASSERT_EQ(requests.size(), 1u);
        // The number sent is the one set without keys, which shows the field took its value from
        // the text change.
        EXPECT_EQ(requests[0].json()["regContact"], demo.masterContact.toStdString());
        EXPECT_EQ(route(), u"/dashboard/home-page");
    }
}

TEST_F(LoginTest, LayoutIsSoundAtEveryWidthAlsoAfterARefusal)
{
    ::test::expectLayoutSound(router.view());
    fill(demo.masterContact, demo.userContact, QStringLiteral("wrong-password"));
    signIn();
    ASSERT_EQ(global.buttonState.get(), ButtonState::Fail);
    // The failed look widens back to the pill and shows "Failed" inside it.
    clock.advance(ui::ProgressButton::kNarrowing);
    // After the narrowing time the failed button is back at its full pill width, equal to the
    // widget's width.
    EXPECT_DOUBLE_EQ(view().signInButton()->button()->pillWidth(), view().signInButton()->button()->width());
    EXPECT_TRUE(view().signInButton()->button()->captionFits());
    ::test::expectLayoutSound(router.view());
}

// Every field showing its message, as after a first try with nothing right.
void showEveryMessage(LoginView &view)
{
    // Typing one digit and erasing it leaves the phone empty after an edit; the press then shows a
    // message on all three fields.
    QTest::keyClicks(view.phoneField()->numberEdit(), QStringLiteral("1"));
    QTest::keyClick(view.phoneField()->numberEdit(), Qt::Key_Backspace);
    QTest::mouseClick(view.signInButton()->button(), Qt::LeftButton);
    ASSERT_FALSE(view.phoneField()->errorText().isEmpty());
    ASSERT_FALSE(view.userContactField()->errorText().isEmpty());
    ASSERT_FALSE(view.passwordField()->errorText().isEmpty());
}

// A desk's window shows the whole screen, down to the footer's links, without a scroll.
TEST_F(LoginTest, EveryControlIsInViewInADeskWindowAlsoWithEveryMessage)
{
    // A desk-sized window. `processEvents` lets the layout settle before any control is measured.
    router.view()->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(::test::controlsOutOfView(router.view()), QStringList());
    showEveryMessage(view());
    QCoreApplication::processEvents();
    EXPECT_EQ(::test::controlsOutOfView(router.view()), QStringList());
}

// In a window too short for the screen the column scrolls, and the control the keyboard
// reaches, by Enter or by Tab, either way, is brought into view.
TEST_F(LoginTest, AShortWindowScrollsTheFocusedControlIntoView)
{
    // A wide but short window and a narrow phone-sized one; the trace shows the width of a failing
    // case.
    for (const QSize &size : {QSize(1280, 420), QSize(360, 480)}) {
        SCOPED_TRACE(size.width());
        router.offAllNamed(QStringLiteral("/login"));
        router.view()->resize(size);
        page()->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
        showEveryMessage(view());
        QCoreApplication::processEvents();
        // Precondition: at least one control must be out of view, or the scrolling below would
        // prove nothing.
        ASSERT_FALSE(::test::controlsOutOfView(router.view()).isEmpty()) << "the window is short enough to scroll";
        const auto focusedInView = [&](const char *step) {
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << step;
            EXPECT_TRUE(::test::isWhollyInView(focused, router.view()))
                << step << ": " << focused->objectName().toStdString();
        };
        view().phoneField()->numberEdit()->setFocus(Qt::MouseFocusReason);
        // Enter moves the focus from each field to the next, and the focused field is checked in
        // view before each Enter.
        for (QWidget *field : {static_cast<QWidget *>(view().phoneField()->numberEdit()),
                               static_cast<QWidget *>(view().userContactField()->lineEdit()),
                               static_cast<QWidget *>(view().passwordField()->lineEdit())}) {
            ASSERT_EQ(QApplication::focusWidget(), field);
            focusedInView("Enter");
            QTest::keyClick(field, Qt::Key_Return);
        }
        ASSERT_EQ(QApplication::focusWidget(), view().signInButton()->button());
        focusedInView("Enter to Sign In");
        // Six steps back and eight forward walk the focus across the screen's controls, checking
        // each stop is wholly in view.
        for (int back = 0; back < 6; ++back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            focusedInView("Shift+Tab");
        }
        for (int on = 0; on < 8; ++on) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focusedInView("Tab");
        }
    }
}

TEST_F(LoginTest, OpeningTheScreenEndsAStoredSignIn)
{
    // Stores a token the server issued; reopening the sign-in screen must end that sign-in.
    StorageHelper::write(QStringLiteral("token"), server.signIn());
    router.offAllNamed(QStringLiteral("/login"));
    EXPECT_FALSE(AuthHelper::isLoggedIn());
}

struct RefusalCase {
    const char *what;
    std::function<void(ferrowin::test::StandinServer &)> fault;
    bool signedOutBefore;  // a sign-out earlier in the run silenced banners
    const char *banner;
    // The route after the refusal; only cases that stay on "/login" check that the typed text is
    // kept.
    const char *reached;
};

TEST_F(LoginTest, RefusedSignInTellsWhyAndKeepsWhatWasTyped)
{
    // The wrong-password cases use the demo contacts with a bad password, so the server itself
    // refuses. The 401 case shows the server's own message becomes the banner. A 500 or a dropped
    // call leads to the network-issue route.
    const RefusalCase cases[] = {
        {"wrong password", [](auto &) {}, false, "Incorrect contact or password", "/login"},
        {"wrong password after a sign-out in this run", [](auto &) {}, true, "Incorrect contact or password", "/login"},
        {"refusal worded as an invalid sign-in",
         [](auto &s) { s.failWith("entry/signIn", 401, QStringLiteral("Invalid Login!")); }, false, "Invalid Login!",
         "/login"},
        {"server failure", [](auto &s) { s.failWith("entry/signIn", 500, QStringLiteral("Boom")); }, false, "Boom",
         "/network-issue"},
        {"no server", [](auto &s) { s.drop("entry/signIn"); }, false, "Server Not Available!", "/network-issue"},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.what);
        router.offAllNamed(QStringLiteral("/login"));
        server.reset();
        c.fault(server);
        banners.banners.clear();
        // Set per case so the check below shows a refusal never changes it.
        global.isLoggedOut = c.signedOutBefore;
        fill(demo.masterContact, demo.userContact, QStringLiteral("wrong-password"));
        signIn();
        EXPECT_EQ(bannerTexts(), std::vector<QString>{c.banner});
        EXPECT_EQ(global.buttonState.get(), ButtonState::Fail);
        EXPECT_EQ(route(), c.reached);
        EXPECT_FALSE(AuthHelper::isLoggedIn());
        EXPECT_EQ(global.isLoggedOut, c.signedOutBefore) << "only a successful sign-in clears it";
        if (QString(c.reached) == u"/login") {
            EXPECT_EQ(view().phoneField()->value().nationalNumber, demo.masterContact);
            EXPECT_EQ(view().userContactField()->lineEdit()->text(), demo.userContact);
            EXPECT_EQ(view().passwordField()->lineEdit()->text(), "wrong-password");
        }
        // The Failed state lasts `kFailedButtonTime`, then returns to Idle.
        clock.advance(kFailedButtonTime);
        EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    }
}

TEST_F(LoginTest, MasterContactMustBeAMobileNumberOfItsCountry)
{
    // A Delhi landline: a valid number of India, but not a mobile one.
    fill(QStringLiteral("1123456789"), demo.userContact, demo.password);
    // The mobile check runs while typing, before any press.
    EXPECT_EQ(view().phoneField()->errorText(), "Invalid mobile phone number");
    signIn();
    // The press raises the banner and sends no request.
    EXPECT_EQ(bannerTexts(), std::vector<QString>{"Invalid Master Contact"});
    EXPECT_TRUE(server.requestsTo("entry/signIn").empty());
    clock.advance(kFailedButtonTime);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);

    // Ctrl+A then Backspace empties the field, which turns the message into the required one.
    QTest::keyClick(view().phoneField()->numberEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view().phoneField()->numberEdit(), Qt::Key_Backspace);
    EXPECT_EQ(view().phoneField()->errorText(), "This is Required");
}

TEST_F(LoginTest, FormChecksStopTheSaveWithTheirMessages)
{
    // Each row holds the user contact, the password and the two expected messages. An empty user
    // gets the numeric message. "12345" is one short of six characters. In "ab12cd" the letters
    // are refused, leaving "12", which is still too short; the empty password adds its own
    // message.
    const std::tuple<const char *, const char *, const char *, const char *> cases[] = {
        {"", "pw", "Value must be numeric.", ""},
        {"12345", "pw", "Value must have a length greater than or equal to 6.", ""},
        {"ab12cd", "", "Value must have a length greater than or equal to 6.", "This field cannot be empty."},
    };
    for (const auto &[user, password, userMessage, passwordMessage] : cases) {
        SCOPED_TRACE(user);
        router.offAllNamed(QStringLiteral("/login"));
        fill(demo.masterContact, user, password);
        pressSignIn();
        EXPECT_EQ(view().userContactField()->errorText(), userMessage);
        EXPECT_EQ(view().passwordField()->errorText(), passwordMessage);
        // Field checks stop the press before the button leaves Idle.
        EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
    }
    // Letters cannot be typed into the user contact.
    EXPECT_EQ(view().userContactField()->lineEdit()->text(), "12");
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo("entry/signIn").empty());
}

TEST_F(LoginTest, DemoLinkSignsInWithTheDemoAccountSettings)
{
    // The demo link fills the form from the demo settings and signs in without a press on Sign In.
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("demoLink")), Qt::LeftButton);
    ASSERT_EVENTUALLY(global.buttonState.get() == ButtonState::Success);
    const auto requests = server.requestsTo("entry/signIn");
    ASSERT_EQ(requests.size(), 1u);
    const Json body = requests[0].json();
    EXPECT_EQ(body["regContact"], demo.masterContact.toStdString());
    EXPECT_EQ(body["loginUserName"], demo.userContact.toStdString());
    EXPECT_EQ(body["loginPassword"], demo.password.toStdString());
    EXPECT_EQ(route(), u"/dashboard/home-page");
}

TEST_F(LoginTest, DemoLinkWithoutDemoSettingsIsStoppedByTheChecks)
{
    // Empty demo settings make the link fill an empty user and password, so the field checks stop
    // it.
    qputenv("FERROWIN_DEMO_USER_CONTACT", "");
    qputenv("FERROWIN_DEMO_PASSWORD", "");
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("demoLink")), Qt::LeftButton);
    server.pointClientHere();
    EXPECT_EQ(view().userContactField()->errorText(), "Value must be numeric.");
    EXPECT_EQ(view().passwordField()->errorText(), "This field cannot be empty.");
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo("entry/signIn").empty());
}

TEST_F(LoginTest, EyeTogglesWhetherThePasswordIsShown)
{
    QLineEdit *password = view().passwordField()->lineEdit();
    auto *eye = password->findChild<QAction *>(QStringLiteral("passwordEye"));
    ASSERT_TRUE(eye);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST_F(LoginTest, LinksOpenRecoveryAndSignUpOnTop)
{
    // Each link must push its screen on top of the sign-in screen rather than replace it.
    for (const auto &[link, target] :
         {std::pair{"forgotPasswordLink", "/forget-init"}, std::pair{"registerLink", "/sign-up-init"}}) {
        router.offAllNamed(QStringLiteral("/login"));
        QTest::mouseClick(page()->findChild<QPushButton *>(QString::fromUtf8(link)), Qt::LeftButton);
        EXPECT_EQ(router.history(), QStringList({"/login", target}));
    }
}

TEST(PhoneNumbers, DialCodesAndMobileNumbers)
{
    EXPECT_EQ(ui::dialCodeOf("IN"), "91");
    EXPECT_EQ(ui::dialCodeOf("US"), "1");
    // An unknown region code gives an empty dial code.
    EXPECT_EQ(ui::dialCodeOf("ZZ"), "");
    // Only national mobile numbers pass. Landlines, short numbers, a number written with "+" and
    // its dial code, and an empty number all fail.
    const std::tuple<const char *, const char *, bool> numbers[] = {
        {"IN", "9876543210", true}, {"IN", "1123456789", false}, {"IN", "98765", false}, {"IN", "+919876543210", false},
        {"GB", "7400123456", true}, {"GB", "2071234567", false}, {"IN", "", false},
    };
    for (const auto &[country, number, mobile] : numbers)
        EXPECT_EQ(ui::isValidMobileNumber({country, number}), mobile) << country << " " << number;
}

}  // namespace

// A keyboard user signs in with the keys alone: Enter moves from field to field, Enter on
// the focused Sign In presses it, and after a refusal the button still has the focus, so
// that a second Enter tries again. The eye is reached by Tab right after the password.
TEST_F(LoginTest, TheKeysAloneSignInAndASecondEnterTriesAgain)
{
    // The window must be shown and active for focus and key events to reach the widgets.
    page()->window()->show();
    page()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    fill(demo.masterContact, demo.userContact, QStringLiteral("wrong-password"));
    QLineEdit *password = view().passwordField()->lineEdit();
    ASSERT_TRUE(password->hasFocus());
    auto *eye = password->findChild<QToolButton *>(QStringLiteral("passwordEyeButton"));
    ASSERT_NE(eye, nullptr);
    // The eye takes Tab focus and has an accessible name, so keyboard and screen-reader users can
    // reach it.
    EXPECT_TRUE(eye->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(eye->accessibleName(), QStringLiteral("Show password"));

    QTest::keyClick(password, Qt::Key_Return);
    ui::ProgressButton *signInButton = view().signInButton()->button();
    ASSERT_TRUE(signInButton->hasFocus()) << "Enter in the password moves on to Sign In";
    // Each Enter on the focused button sends one more request, so two attempts give two requests.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EVENTUALLY(global.buttonState.get() == ButtonState::Fail);
        EXPECT_EQ(server.requestsTo("entry/signIn").size(), std::size_t(attempt));
        EXPECT_EQ(bannerTexts(), std::vector<QString>{QStringLiteral("Incorrect contact or password")});
        EXPECT_TRUE(signInButton->hasFocus()) << "the refusal leaves the focus on Sign In";
        // The Failed state and the banner are cleared before the second attempt, so each attempt
        // is checked on its own.
        clock.advance(kFailedButtonTime);
        ASSERT_EQ(global.buttonState.get(), ButtonState::Idle);
        banners.banners.clear();
    }
}
