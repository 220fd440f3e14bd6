/*
 * Builds the sign-up form from fields bound to the controller's builderFormKey: name, email,
 * address, state, country and referral code. The state field is a drop-down filled from the
 * controller's list for an Indian club and free text otherwise. Country is prefilled with "India"
 * for an Indian club. "SIGN UP" runs the page validation before the controller sends. field()
 * looks a field up by name in that form.
 */
#include "app/modules/auth/signUp/views/sign_up_form_view.h"

#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/modules/auth/signUp/controllers/sign_up_form_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ferrowin {

namespace validators = forms::validators;
using account_widgets::textField;

SignUpFormView::SignUpFormView(SignUpFormController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signUpFormView"));
    setAccessibleName(QStringLiteral("Sign Up"));
    // isIndia is read once, so the choice between the two kinds of state field is fixed when the
    // page is built.
    const bool isIndia = controller.isIndia.get();

    auto *frame = new AuthFrame(QString(), QString());
    QVBoxLayout *content = frame->content();
    QWidget *column = content->parentWidget();

    m_form = new forms::Form(controller.builderFormKey, column);
    m_form->setObjectName(QStringLiteral("signUpForm"));
    auto *fields = new QVBoxLayout(m_form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(textField(QStringLiteral("businessName"), QStringLiteral("Gym Name"), QString(),
                                {validators::required()}, m_form));
    forms::TextField *email = textField(QStringLiteral("businessEmail"), QStringLiteral("Gym Email-Id"),
                                        QStringLiteral("yourgym@example.com"), {validators::email()}, m_form);
    // The email field asks the input method for email characters only. The validator still decides
    // what is accepted.
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    fields->addWidget(email);
    fields->addWidget(textField(QStringLiteral("businessAddress"), QStringLiteral("Gym Address"), QString(),
                                {validators::required()}, m_form));
    // Both branches use the name "businessState", so the form's values carry the state under the
    // same key either way.
    if (isIndia) {
        auto *stateField = new forms::DropDownField(QStringLiteral("businessState"), QStringLiteral("State"),
                                                    {validators::required()}, m_form);
        // The drop-down is validated in OnUserEdit mode and lists controller.stateMenuItems(),
        // whose values and labels are the same.
        stateField->setValidationMode(forms::ValidationMode::OnUserEdit);
        stateField->setItems(controller.stateMenuItems());
        fields->addWidget(stateField);
    } else {
        fields->addWidget(textField(QStringLiteral("businessState"), QStringLiteral("State"), QString(),
                                    {validators::required()}, m_form));
    }
    forms::TextField *country = textField(QStringLiteral("businessCountry"), QStringLiteral("Country"), QString(),
                                          {validators::required()}, m_form);
    // For an Indian club the country starts as "India", and the required validator still applies
    // if the user clears it.
    country->setValue(isIndia ? QStringLiteral("India") : QString());
    fields->addWidget(country);
    forms::TextField *referral =
        textField(QStringLiteral("referralCode"), QStringLiteral("Referral Code"), QString(), {}, m_form);
    // The referral code has no validators, so an empty value passes and goes out as an empty
    // string.
    referral->setValue(QString());
    fields->addWidget(referral);
    content->addWidget(m_form);

    m_signUp = account_widgets::actionButton(
        QStringLiteral("SIGN UP"), QStringLiteral("signUpButton"), theme::icons::send(),
        [this, &controller] { outerPageValidation(this, controller); }, column);
    account_widgets::finishPage(*this, *frame, m_signUp);
}

// Looks the name up in the sign-up form, for example "businessState" or "referralCode".
forms::Field *SignUpFormView::field(const QString &name) const
{
    return m_form->field(name);
}

}  // namespace ferrowin
