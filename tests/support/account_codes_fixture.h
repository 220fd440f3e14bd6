#pragma once

#include "app/dynamicFiles/account/one_time_code_view.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/auth/bindings/login_binding.h"
#include "app/modules/auth/views/login_view.h"
#include "app/dynamicFiles/account/one_time_code_view.h"
#include "app/modules/auth/forgetPassword/bindings/forget_password_bindings.h"
#include "app/modules/auth/forgetPassword/views/forget_form_view.h"
#include "app/modules/auth/forgetPassword/views/forget_init_view.h"
#include "app/modules/auth/forgetPassword/views/forget_otp_view.h"
#include "app/modules/auth/signUp/bindings/sign_up_bindings.h"
#include "app/modules/auth/signUp/views/sign_up_form_view.h"
#include "app/modules/auth/signUp/views/sign_up_init_view.h"
#include "app/modules/auth/signUp/views/sign_up_otp_view.h"
#include "platform/forms/fields.h"
#include "platform/services/dialogs.h"
#include "platform/ui/otp_field.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/progress_button.h"
#include "support/start_pages_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace test {

// The sign-in screen with the six sign-up and recovery screens over a fresh stand-in
// server, reached as a user reaches them: from the sign-in screen's links.
class AccountCodesTest : public StartPagesTest {
protected:
    using StandinServer = ferrowin::test::StandinServer;

    void SetUp() override
    {
        StartPagesTest::SetUp();
        using namespace ferrowin;
        install({
            {.name = QStringLiteral("/login"),
             .page = nav::controllerPage<LoginView, LoginController>(),
             .binding = std::make_shared<LoginBinding>()},
            {.name = QStringLiteral("/sign-up-init"),
             .page = nav::controllerPage<SignUpInitView, SignUpInitController>(),
             .binding = std::make_shared<SignUpInitBinding>()},
            {.name = QStringLiteral("/sign-up-otp"),
             .page = nav::controllerPage<SignUpOtpView, SignUpOtpController>(),
             .binding = std::make_shared<SignUpOtpBinding>()},
            {.name = QStringLiteral("/sign-up-form"),
             .page = nav::controllerPage<SignUpFormView, SignUpFormController>(),
             .binding = std::make_shared<SignUpFormBinding>()},
            {.name = QStringLiteral("/forget-init"),
             .page = nav::controllerPage<ForgetInitView, ForgetInitController>(),
             .binding = std::make_shared<ForgetInitBinding>()},
            {.name = QStringLiteral("/forget-otp"),
             .page = nav::controllerPage<ForgetOtpView, ForgetOtpController>(),
             .binding = std::make_shared<ForgetOtpBinding>()},
            {.name = QStringLiteral("/forget-form"),
             .page = nav::controllerPage<ForgetFormView, ForgetFormController>(),
             .binding = std::make_shared<ForgetFormBinding>()},
        });
        router.offAllNamed(QStringLiteral("/login"));
        server.reset();
        banners.banners.clear();
    }

    template <typename View>
    View &view() const
    {
        auto *shown = qobject_cast<View *>(page());
        if (!shown)
            throw std::runtime_error("not on the expected screen: " + route().toStdString());
        return *shown;
    }

    void type(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    void clearAndType(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Presses an action button and waits until its save has ended one way or the other.
    void press(ferrowin::RmButton *button)
    {
        const QString pressedOn = route();
        QTest::mouseClick(button->button(), Qt::LeftButton);
        // A success leaves the screen at once, and leaving sets the button back to idle
        // for the next screen.
        ASSERT_EVENTUALLY(route() != pressedOn || global.buttonState.get() == ferrowin::ButtonState::Success
                          || global.buttonState.get() == ferrowin::ButtonState::Fail);
        // The next screen's controller gets ready once this event is over.
        QCoreApplication::processEvents();
    }
    // The button's failure look goes back to idle.
    void expectFailedThenIdle()
    {
        EXPECT_EQ(global.buttonState.get(), ferrowin::ButtonState::Fail);
        clock.advance(ferrowin::kFailedButtonTime);
        EXPECT_EQ(global.buttonState.get(), ferrowin::ButtonState::Idle);
    }
    QString text(ferrowin::forms::Field *field) const { return field->value().toString(); }

    // From the sign-in screen's "Register Your Gym?" through "Send OTP" for `contact`.
    void askSignUpCode(const QString &contact)
    {
        QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("registerLink")), Qt::LeftButton);
        ASSERT_EQ(route(), u"/sign-up-init");
        type(view<ferrowin::SignUpInitView>().phoneField()->numberEdit(), contact);
        press(view<ferrowin::SignUpInitView>().sendButton());
    }
    // From "Forgot Password?" through "Send OTP" for a login of the demo club.
    void askRecoveryCode(const QString &master, const QString &staffContact)
    {
        QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("forgotPasswordLink")), Qt::LeftButton);
        ASSERT_EQ(route(), u"/forget-init");
        auto &init = view<ferrowin::ForgetInitView>();
        type(init.phoneField()->numberEdit(), master);
        type(init.staffContactField()->lineEdit(), staffContact);
        press(init.sendButton());
    }
    // Types into the code screen's field as a user would, key by key.
    void typeCode(const QString &code)
    {
        type(view<ferrowin::OneTimeCodeView>().codeField(), code);
        QCoreApplication::processEvents();
    }

    // The one request made to the endpoint, parsed in the order sent.
    Json onlyBody(const char *endpoint) const
    {
        const auto requests = server.requestsTo(QString::fromUtf8(endpoint));
        EXPECT_EQ(requests.size(), 1u) << endpoint;
        return requests.empty() ? Json() : requests.back().json();
    }

    // How a request fails in the failure-road tables.
    struct Failure {
        const char *what;
        std::function<void(StandinServer &, const char *endpoint)> arrange;
        const char *banner;
    };
    static std::vector<Failure> failures()
    {
        return {
            {"server error",
             [](StandinServer &s, const char *e) { s.failWith(QString::fromUtf8(e), 500, QStringLiteral("Boom")); },
             "Boom"},
            {"error without a message",
             [](StandinServer &s, const char *e) { s.failWith(QString::fromUtf8(e), 502, std::nullopt); },
             "Something Went Wrong"},
            {"no reply", [](StandinServer &s, const char *e) { s.drop(QString::fromUtf8(e)); },
             "Server Not Available!"},
            {"time-out",
             [](StandinServer &s, const char *e) {
                 qputenv("FERROWIN_REQUEST_TIMEOUT_MS", "300");
                 s.delay(QString::fromUtf8(e), 5000);
             },
             "Server Not Available!"},
        };
    }
    void TearDown() override
    {
        qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
        StartPagesTest::TearDown();
    }

    ferrowin::services::ScriptedConfirmationDialogs dialogs;
    StandinServer::DemoAccount demo = server.demoAccount();
};

}  // namespace test
