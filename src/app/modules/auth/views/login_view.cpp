#include "app/modules/auth/views/login_view.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/modules/auth/controllers/login_controller.h"
#include "app/modules/auth/views/auth_frame.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/forms/validators.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/registry.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/progress_button.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

constexpr int kSignInWidth = 360;

QIcon glyphIcon(const ui::Glyph &glyph, const QColor &color)
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(glyph.font(20));
    painter.setPen(color);
    painter.drawText(picture.rect(), Qt::AlignCenter, glyph.text());
    return QIcon(picture);
}

forms::TextField *textField(const QString &name, const QString &caption, const QString &hint,
                            QList<forms::Validator> validators, QWidget *parent)
{
    auto *field = new forms::TextField(name, caption, std::move(validators), parent);
    field->setObjectName(name);
    field->setValidationMode(forms::ValidationMode::OnUserEdit);
    field->lineEdit()->setPlaceholderText(hint);
    return field;
}

}  // namespace

LoginView::LoginView(LoginController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginView"));
    setAccessibleName(QStringLiteral("Login"));
    controller.setPage(this);
    const ui::ColorScheme &colors = ThemeService::current().colors;

    auto *frame = new AuthFrame(QStringLiteral("WELCOME"), QStringLiteral("Hello Member! Please sign-in to your account"));
    QVBoxLayout *content = frame->content();
    QWidget *column = content->parentWidget();

    m_phone = new ui::PhoneField(QStringLiteral("Master Contact"), QStringLiteral("9876543210"), column);
    m_phone->setObjectName(QStringLiteral("login-phone-field"));
    m_phone->setValue(controller.phoneController.get());
    content->addWidget(m_phone);

    auto *form = new forms::Form(controller.builderFormKey, column);
    form->setObjectName(QStringLiteral("loginForm"));
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    m_userContact = textField(QStringLiteral("loginUserName"), QStringLiteral("User Contact"), QStringLiteral("9876543210"),
                              {forms::validators::numeric(),
                               forms::validators::minLength(LoginController::kUserContactMinimum)},
                              form);
    m_userContact->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_userContact->lineEdit()));
    m_userContact->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    formColumn->addWidget(m_userContact);
    m_password = textField(QStringLiteral("loginPassword"), QStringLiteral("Password"), QStringLiteral("******"),
                           {forms::validators::required()}, form);
    services::markSecret(m_password->lineEdit());
    QAction *eye = m_password->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("passwordEye"));
    formColumn->addWidget(m_password);
    content->addWidget(form);

    QPushButton *forgot = frame->link(QStringLiteral("Forgot Password?"), QStringLiteral("forgotPasswordLink"), true, column);
    content->addWidget(forgot, 0, Qt::AlignRight);

    GlobalController &global = state::Registry::instance().get<GlobalController>();
    m_signIn = new RmButton(QStringLiteral("Sign In"), [this, &controller] { outerPageValidation(this, controller); },
                            global.buttonState, theme::icons::send(), kSignInWidth, column);
    m_signIn->setObjectName(QStringLiteral("signInButton"));
    m_signIn->setAccessibleName(QStringLiteral("Sign In"));
    content->addWidget(m_signIn, 0, Qt::AlignHCenter);
    content->addStretch(1);

    QPushButton *demo = frame->link(QStringLiteral("Let's Try Demo!"), QStringLiteral("demoLink"), false, frame);
    QPushButton *signUp = frame->link(QStringLiteral("Register Your Gym?"), QStringLiteral("registerLink"), true, frame);
    frame->setFooterLinks(demo, signUp);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WrapPageWithUnfocusSafeArea(true, frame, this));

    // The keyboard's action moves on to the next field.
    connect(m_phone->numberEdit(), &QLineEdit::returnPressed, this, [this] { m_userContact->focusField(); });
    connect(m_userContact->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_password->focusField(); });
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_signIn->button()->setFocus(); });

    auto showHidden = [this, eye, &controller, colors] {
        const bool hidden = controller.hidePassword.get();
        m_password->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(glyphIcon(hidden ? theme::icons::visibility() : theme::icons::visibilityOff(),
                               colors.onSurfaceVariant));
        eye->setText(hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
    };
    showHidden();
    connect(&controller.hidePassword, &state::ObservableBase::changed, this, showHidden);
    connect(eye, &QAction::triggered, this, [&controller] { controller.hidePassword.set(!controller.hidePassword.get()); });

    connect(m_phone, &ui::PhoneField::valueChanged, this,
            [&controller](const ui::PhoneNumber &number) { controller.phoneController.set(number); });
    connect(&controller.phoneController, &state::ObservableBase::changed, this, [this, &controller] {
        if (m_phone->value() != controller.phoneController.get())
            m_phone->setValue(controller.phoneController.get());
    });
    connect(forgot, &QPushButton::clicked, this, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->toNamed(Routes::FORGET_INIT);
    });
    connect(signUp, &QPushButton::clicked, this, [] {
        if (nav::Navigator *navigator = appNavigator())
            navigator->toNamed(Routes::SIGN_UP_INIT);
    });
    connect(demo, &QPushButton::clicked, this, [&controller] { controller.demoCredentials(); });
}

}  // namespace ferrowin
