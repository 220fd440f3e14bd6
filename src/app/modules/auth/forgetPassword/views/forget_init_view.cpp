/*
 * Builds the "Reset Password" page. A fixed-height bar holds a back arrow and a centred title.
 * Beneath it is a scrollable frame with the master-contact phone field (bound to the controller's
 * phoneController), a form with the staff-contact field (bound to builderFormKey), and "Send OTP".
 * The button runs the page validation before the controller sends. The back arrow goes back
 * through the app navigator. Enter in the phone number moves focus to the staff contact.
 */
#include "app/modules/auth/forgetPassword/views/forget_init_view.h"

#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/dynamicFiles/account/account_widgets.h"
#include "app/dynamicFiles/account/auth_frame.h"
#include "app/modules/auth/forgetPassword/controllers/forget_init_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/ui/phone_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

// The bar's height is fixed, so the frame below takes all the remaining height.
constexpr int kBarHeight = 56;

}  // namespace

ForgetInitView::ForgetInitView(ForgetInitController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("forgetInitView"));
    setAccessibleName(QStringLiteral("Reset Password"));
    const ui::ColorScheme &colors = ThemeService::current().colors;

    // The bar: the back arrow, and the title centred over the whole width.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("resetPasswordBar"));
    bar->setFixedHeight(kBarHeight);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    m_back = new QToolButton(bar);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAccessibleName(QStringLiteral("Back"));
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setAutoRaise(true);
    m_back->setFixedSize(40, 40);
    QLabel *title = styledLabel(QStringLiteral("Reset Password"), 20, true, colors.onSurface, bar);
    title->setObjectName(QStringLiteral("resetPasswordTitle"));
    title->setAccessibleName(title->text());
    title->setAlignment(Qt::AlignCenter);
    barRow->addWidget(m_back);
    barRow->addWidget(title, 1);
    // The spacing copies the 40-pixel width of the back button on the right-hand side. This lets
    // the stretch-1 title be centred over the whole bar, not just the space beside the arrow.
    barRow->addSpacing(m_back->width());

    auto *frame = new AuthFrame(QString(), QString());
    QVBoxLayout *content = frame->content();
    QWidget *column = content->parentWidget();

    // The phone field sits outside the form, so its value reaches the request through
    // phoneController rather than the form's values.
    m_phone = account_widgets::masterContactField(QStringLiteral("forget-phone-field"), controller.phoneController,
                                                  false, column);
    content->addWidget(m_phone);

    auto *form = new forms::Form(controller.builderFormKey, column);
    form->setObjectName(QStringLiteral("forgetInitForm"));
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    m_staffContact = account_widgets::userContactField(QStringLiteral("staffContact"),
                                                       ForgetInitController::kStaffContactMinimum, form);
    fields->addWidget(m_staffContact);
    content->addWidget(form);

    m_send = account_widgets::actionButton(
        QStringLiteral("Send OTP"), QStringLiteral("sendOtpButton"), theme::icons::whatsApp(),
        [this, &controller] { outerPageValidation(this, controller); }, column);
    // The button is centred, and the stretch after it keeps the fields at the top of the column.
    content->addWidget(m_send, 0, Qt::AlignHCenter);
    content->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The frame gets stretch 1 below the bar, inside WrapPageWithUnfocusSafeArea.
    layout->addWidget(new WrapPageWithUnfocusSafeArea(false, frame, this), 1);

    connect(m_back, &QToolButton::clicked, this, [] {
        // When appNavigator returns null, the arrow does nothing.
        if (nav::Navigator *navigator = appNavigator())
            navigator->back();
    });
    // Enter in the master contact number moves the user on to the staff contact.
    connect(m_phone->numberEdit(), &QLineEdit::returnPressed, this, [this] { m_staffContact->focusField(); });
}

}  // namespace ferrowin
