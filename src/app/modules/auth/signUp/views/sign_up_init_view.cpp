/*
 * Builds the first sign-up screen: an AuthFrame holding the master-contact phone field, which is
 * bound to the controller's phone state, and an action button that starts the controller's save.
 * No form wraps the field, so the button runs no validation here and leaves all checks to
 * saveFormData, which it starts as a detached async task. finishPage then places the frame and the
 * button on this widget.
 */
#include "app/modules/auth/signUp/views/sign_up_init_view.h"

#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/modules/auth/signUp/controllers/sign_up_init_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/state/async.h"
#include "platform/ui/phone_field.h"

#include <QVBoxLayout>

namespace ferrowin {

SignUpInitView::SignUpInitView(SignUpInitController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signUpInitView"));
    setAccessibleName(QStringLiteral("New Account"));
    auto *frame = new AuthFrame(QStringLiteral("New Account"), QStringLiteral("Welcome to Ferrowin Family"));
    QVBoxLayout *content = frame->content();
    // The widget that carries the content layout becomes the parent of the field and the button.
    QWidget *column = content->parentWidget();

    m_phone = account_widgets::masterContactField(QStringLiteral("signup-phone-field"), controller.phoneController,
                                                  true, column);
    content->addWidget(m_phone);

    // The screen has no form: the button sends at once, after taking the focus away.
    m_send = account_widgets::actionButton(
        QStringLiteral("Send OTP"), QStringLiteral("sendOtpButton"), theme::icons::whatsApp(),
        [this, &controller] {
            account_widgets::dropFocus(this);
            async::spawn(controller.saveFormData());
        },
        column);
    account_widgets::finishPage(*this, *frame, m_send);
}

}  // namespace ferrowin
