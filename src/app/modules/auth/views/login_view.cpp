/*
 * Builds the sign-in screen inside an AuthFrame: a master-contact phone field, then a form holding
 * the user-contact and password fields, a forgot-password link, the Sign In button, and two footer
 * links, one for the demo and one for registration. The controller receives the page and supplies
 * the phone state, the form key and the password visibility. The Sign In button runs
 * outerPageValidation with this view and the controller. Return in each field moves the focus one
 * step down, ending at the button. The links navigate by route or fill in the demo credentials.
 */
#include "app/modules/auth/views/login_view.h"

#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/auth/controllers/login_controller.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "platform/forms/fields.h"
#include "platform/forms/validators.h"
#include "platform/services/crash_reporter.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/progress_button.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin {

LoginView::LoginView(LoginController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginView"));
    setAccessibleName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Sign In"));
    controller.setPage(this);

    auto *frame =
        new AuthFrame(QStringLiteral("WELCOME"), QStringLiteral("Hello Member! Please sign-in to your account"));
    QVBoxLayout *content = frame->content();
    QWidget *column = content->parentWidget();

    m_phone = account_widgets::masterContactField(QStringLiteral("login-phone-field"), controller.phoneController,
                                                  false, column);
    content->addWidget(m_phone);

    // The form is tied to the controller's builderFormKey. The phone field was added to the
    // column, not to this form, so it is not one of the form's fields.
    auto *form = new forms::Form(controller.builderFormKey, column);
    form->setObjectName(QStringLiteral("loginForm"));
    auto *formColumn = new QVBoxLayout(form);
    // Zero margins keep the form's fields in line with the phone field above them.
    formColumn->setContentsMargins(0, 0, 0, 0);
    m_userContact =
        account_widgets::userContactField(QStringLiteral("loginUserName"), LoginController::kUserContactMinimum, form);
    formColumn->addWidget(m_userContact);
    m_password = account_widgets::textField(QStringLiteral("loginPassword"), QStringLiteral("Password"),
                                            QStringLiteral("******"), {forms::validators::required()}, form);
    services::markSecret(m_password->lineEdit());
    account_widgets::addPasswordEye(m_password, controller.hidePassword, QStringLiteral("passwordEye"));
    formColumn->addWidget(m_password);
    content->addWidget(form);

    QPushButton *forgot =
        frame->link(QStringLiteral("Forgot Password?"), QStringLiteral("forgotPasswordLink"), true, column);
    content->addWidget(forgot, 0, Qt::AlignRight);

    m_signIn = account_widgets::actionButton(
        QStringLiteral("Sign In"), QStringLiteral("signInButton"), theme::icons::send(),
        [this, &controller] { outerPageValidation(this, controller); }, column);
    content->addWidget(m_signIn, 0, Qt::AlignHCenter);
    content->addStretch(1);

    // These two links are parented to the frame rather than the column, because they go to the
    // frame's footer.
    QPushButton *demo = frame->link(QStringLiteral("Let's Try Demo!"), QStringLiteral("demoLink"), false, frame);
    QPushButton *signUp =
        frame->link(QStringLiteral("Register Your Gym?"), QStringLiteral("registerLink"), true, frame);
    frame->setFooterLinks(demo, signUp);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame, once wrapped, fills the whole view with no margins.
    layout->addWidget(new WrapPageWithUnfocusSafeArea(true, frame, this));

    // The keyboard's action moves on to the next field.
    connect(m_phone->numberEdit(), &QLineEdit::returnPressed, this, [this] { m_userContact->focusField(); });
    connect(m_userContact->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_password->focusField(); });
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_signIn->button()->setFocus(); });

    // appNavigator can return null; in that case a click does nothing.
    connect(forgot, &QPushButton::clicked, this, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->toNamed(Routes::FORGET_INIT);
    });
    connect(signUp, &QPushButton::clicked, this, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->toNamed(Routes::SIGN_UP_INIT);
    });
    // The controller is captured by reference here too, so it has to outlive the view.
    connect(demo, &QPushButton::clicked, this, [&controller] { controller.demoCredentials(); });
}

}  // namespace ferrowin
