/*
 * Builds the "Set New Password" page: two password fields in a form bound to the controller's
 * builderFormKey, and a button that runs the page validation before the controller sends. Every
 * change to "New Password" is copied into the controller's newPasswordText. The confirmation
 * validator compares against that value, and a change to it re-validates the confirmation. Enter
 * in the first field moves focus to the second.
 */
#include "app/modules/auth/forgetPassword/views/forget_form_view.h"

#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/modules/auth/forgetPassword/controllers/forget_form_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ferrowin {

ForgetFormView::ForgetFormView(ForgetFormController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("forgetFormView"));
    setAccessibleName(QStringLiteral("Set New Password"));
    auto *frame = new AuthFrame(QString(), QString());
    QVBoxLayout *content = frame->content();
    // The content column is the parent of both the form and the button.
    QWidget *column = content->parentWidget();

    auto *form = new forms::Form(controller.builderFormKey, column);
    form->setObjectName(QStringLiteral("forgetForm"));
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    m_newPassword = account_widgets::textField(
        QStringLiteral("resetPasswordNew"), QStringLiteral("New Password"), QStringLiteral("******"),
        {forms::validators::minLength(ForgetFormController::kPasswordMinimum)}, form);
    // Always against the "New Password" text as it is now.
    const forms::Validator matchesNewPassword = [&controller](const QVariant &value, const forms::Form *) {
        return value.toString() == controller.newPasswordText.get()
                   ? std::nullopt
                   : std::optional(QStringLiteral("Password Mis-Match"));
    };
    m_confirm =
        account_widgets::textField(QStringLiteral("resetPasswordConfirm"), QStringLiteral("Confirm Password"),
                                   QStringLiteral("******"), {forms::validators::required(), matchesNewPassword}, form);
    // Both fields are given the same hidePassword observable, so they share one hidden or shown
    // state.
    for (forms::TextField *password : {m_newPassword, m_confirm}) {
        account_widgets::addPasswordEye(password, controller.hidePassword);
        fields->addWidget(password);
    }
    content->addWidget(form);

    m_setPassword = account_widgets::actionButton(
        QStringLiteral("Set New Password"), QStringLiteral("setPasswordButton"), theme::icons::send(),
        [this, &controller] { outerPageValidation(this, controller); }, column);
    account_widgets::finishPage(*this, *frame, m_setPassword);

    connect(m_newPassword, &forms::Field::valueChanged, this,
            [&controller](const QVariant &value) { controller.newPasswordText.set(value.toString()); });
    // A confirmation already checked is checked again when the new password changes.
    connect(&controller.newPasswordText, &state::ObservableBase::changed, this, [this] {
        // The confirmation is re-validated only if it already shows an error or holds text. An
        // untouched, empty confirmation therefore does not show "required" while the user types
        // the new password.
        if (!m_confirm->errorText().isEmpty() || !m_confirm->lineEdit()->text().isEmpty())
            m_confirm->validate();
    });
    // Enter in "New Password" moves the user on to the confirmation.
    connect(m_newPassword->lineEdit(), &QLineEdit::returnPressed, this, [this] { m_confirm->focusField(); });
}

}  // namespace ferrowin
