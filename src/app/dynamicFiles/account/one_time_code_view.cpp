/*
 * Builds the code screen inside an AuthFrame: the OTP field and the continue button go into the
 * frame's column, and finishPage lays out the page. Every text change is copied into the
 * controller's enteredCode. So saveFormData sees the current text whether it is reached through
 * the button or through the field's completed signal.
 */
#include "app/dynamicFiles/account/one_time_code_view.h"

#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/dynamicFiles/account/one_time_code_controller.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/icon_catalogue.h"
#include "platform/services/crash_reporter.h"
#include "platform/ui/otp_field.h"

#include <QVBoxLayout>

namespace ferrowin {

OneTimeCodeView::OneTimeCodeView(OneTimeCodeController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("oneTimeCodeView"));
    setAccessibleName(QStringLiteral("Verify account"));
    auto *frame =
        new AuthFrame(QStringLiteral("Verify account"),
                      QStringLiteral("Please fill verification code that have been sent to your mobile phone"));
    QVBoxLayout *content = frame->content();
    // The column is the content layout's parent widget. The field and the button are parented to
    // it, so they live inside the scrolled area.
    QWidget *column = content->parentWidget();

    m_code = new ui::OtpField(AccountScreenController::kCodeLength, column);
    m_code->setObjectName(QStringLiteral("otpField"));
    // A one-time code is as secret as a password while it is valid.
    services::markSecret(m_code);
    m_code->setAccessibleName(QStringLiteral("Verification code"));
    content->addWidget(m_code);

    // The focus leaves the field first, as a tap outside it would.
    auto proceed = [this, &controller] {
        account_widgets::dropFocus(this);
        controller.saveFormData();
    };
    m_continue = account_widgets::actionButton(QStringLiteral("CONTINUE"), QStringLiteral("continueButton"),
                                               theme::icons::send(), proceed, column);
    account_widgets::finishPage(*this, *frame, m_continue);

    connect(m_code, &ui::OtpField::textChanged, this,
            [&controller](const QString &text) { controller.enteredCode.set(text); });
    connect(m_code, &ui::OtpField::completed, this, proceed);
    // The focus starts in the code field, so the first cell takes typing without a tap.
    m_code->setFocus();
}

}  // namespace ferrowin
