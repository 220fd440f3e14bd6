/*
 * Builds widgets the account pages share: validated text and contact fields, a password eye, the
 * master contact field and the action button. Fields bind to state::Observable values by reference
 * both ways, so each observable must outlive its widgets. finishPage then places the button and
 * the sign-in footer and gives the page its layout.
 */
#include "app/dynamicFiles/account/account_widgets.h"

#include "app/dynamicFiles/account/auth_frame.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/forms/validators.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/registry.h"
#include "platform/ui/phone_field.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::account_widgets {
namespace {

// Draws the glyph's text at font size 20, centred in a transparent 24 by 24 pixmap, so a font
// glyph can serve as a QAction icon in the given colour.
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

}  // namespace

QColor whatsAppGreen()
{
    return QColor(0x25, 0xd3, 0x66);
}

forms::TextField *textField(const QString &name, const QString &caption, const QString &hint,
                            QList<forms::Validator> validators, QWidget *parent)
{
    // Validation runs on the user's edits, and the hint is only placeholder text.
    auto *field = new forms::TextField(name, caption, std::move(validators), parent);
    field->setValidationMode(forms::ValidationMode::OnUserEdit);
    field->lineEdit()->setPlaceholderText(hint);
    return field;
}

void acceptDigitsOnly(forms::TextField *field)
{
    QLineEdit *edit = field->lineEdit();
    // The pattern accepts an empty text, so the field can still be cleared; the validator is
    // parented to the edit and goes with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
}

forms::TextField *userContactField(const QString &name, int minimum, QWidget *parent)
{
    // Only digits can be typed, and minLength adds the length rule: with minimum 10, a typed
    // 987654321 still fails.
    forms::TextField *field = textField(name, QStringLiteral("User Contact"), QStringLiteral("9876543210"),
                                        {forms::validators::numeric(), forms::validators::minLength(minimum)}, parent);
    acceptDigitsOnly(field);
    return field;
}

void addPasswordEye(forms::TextField *field, state::Observable<bool> &hidden, const QString &eyeName)
{
    QLineEdit *edit = field->lineEdit();
    // Its text in clear once the eye is open: still covered in report screenshots.
    services::markSecret(edit);
    QAction *eye = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    // With no eyeName, a field named password gives passwordEye, and its button becomes
    // passwordEyeButton.
    eye->setObjectName(eyeName.isEmpty() ? field->name() + QStringLiteral("Eye") : eyeName);
    const QColor ink = ThemeService::current().colors.onSurfaceVariant;
    // A hidden text shows the open-eye icon and Show password, naming the action the eye offers.
    auto show = [edit, eye, &hidden, ink] {
        const bool isHidden = hidden.get();
        edit->setEchoMode(isHidden ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(glyphIcon(isHidden ? theme::icons::visibility() : theme::icons::visibilityOff(), ink));
        eye->setText(isHidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
    };
    // Run once now so the echo mode and icon match the observable's starting value before any
    // change.
    show();
    QObject::connect(&hidden, &state::ObservableBase::changed, edit, show);
    // A press only flips the observable; the changed signal then runs show, so every field bound
    // to the same observable follows.
    QObject::connect(eye, &QAction::triggered, edit, [&hidden] { hidden.set(!hidden.get()); });
    // The eye's button is reached by Tab right after the field, and named by its action.
    for (QToolButton *button : edit->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only the direct child tool button whose default action is this eye is renamed and made
        // Tab-focusable.
        if (button->defaultAction() != eye)
            continue;
        button->setObjectName(eye->objectName() + QStringLiteral("Button"));
        button->setFocusPolicy(Qt::TabFocus);
        QObject::connect(eye, &QAction::changed, button, [button, eye] { button->setAccessibleName(eye->text()); });
        button->setAccessibleName(eye->text());
    }
}

ui::PhoneField *masterContactField(const QString &objectName, state::Observable<ui::PhoneNumber> &value,
                                   bool withWhatsAppIcon, QWidget *parent)
{
    auto *field = new ui::PhoneField(QStringLiteral("Master Contact"), QStringLiteral("9876543210"), parent);
    field->setObjectName(objectName);
    field->setValue(value.get());
    if (withWhatsAppIcon) {
        QAction *icon = field->numberEdit()->addAction(glyphIcon(theme::icons::whatsApp(), whatsAppGreen()),
                                                       QLineEdit::TrailingPosition);
        icon->setObjectName(objectName + QStringLiteral("WhatsApp"));
        icon->setText(QStringLiteral("WhatsApp"));
    }
    QObject::connect(field, &ui::PhoneField::valueChanged, field,
                     [&value](const ui::PhoneNumber &number) { value.set(number); });
    QObject::connect(&value, &state::ObservableBase::changed, field, [field, &value] {
        // The equality check skips setting the field to a value it already holds, so a change the
        // field itself made is not written back into it.
        if (field->value() != value.get())
            field->setValue(value.get());
    });
    return field;
}

void dropFocus(QWidget *page)
{
    if (page)
        leaveEditedField(page);
}

RmButton *actionButton(const QString &text, const QString &objectName, ui::Glyph icon, std::function<void()> onPressed,
                       QWidget *parent)
{
    GlobalController &global = state::Registry::instance().get<GlobalController>();
    // Every action button is built on the GlobalController's single buttonState, so all of them
    // show the same state.
    auto *button =
        new RmButton(text, std::move(onPressed), global.buttonState, std::move(icon), kActionButtonWidth, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    return button;
}

void addSignInFooter(AuthFrame &frame)
{
    QLabel *question = styledLabel(QStringLiteral("Already have an account?"), 14, false,
                                   ThemeService::current().colors.onSurfaceVariant, &frame);
    question->setObjectName(QStringLiteral("alreadyHaveAccount"));
    question->setAccessibleName(question->text());
    QPushButton *signIn = frame.link(QStringLiteral("SIGN IN"), QStringLiteral("signInLink"), true, &frame);
    QObject::connect(signIn, &QPushButton::clicked, signIn, [] { replaceRoute(Routes::LOGIN); });
    frame.setFooterLinks(question, signIn);
}

void finishPage(QWidget &page, AuthFrame &frame, RmButton *action)
{
    QVBoxLayout *content = frame.content();
    // The stretch keeps the button just below the content added before it.
    content->addWidget(action, 0, Qt::AlignHCenter);
    content->addStretch(1);
    addSignInFooter(frame);

    // Installs the page's layout, so the page must not have one yet and this runs once per page.
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WrapPageWithUnfocusSafeArea(false, &frame, &page));
}

}  // namespace ferrowin::account_widgets
