/*
 * Builds the rows of the screen's two lists through the shared list-row helpers. Each row has a
 * leading avatar, text lines and an edit button. The button is tied to the controller, the row's
 * tab index (0 for packages, 1 for payment methods) and the record's id, so it opens that tab's
 * form for that record.
 */
#include "app/modules/packPayments/views/pack_payments_rows.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::packPayments {
namespace {

// Both tabs use this one avatar size.
constexpr int kAvatarSize = 40;

}  // namespace

PackPaymentsTab1Display::PackPaymentsTab1Display(PackPaymentsController &controller,
                                                 const models::gym_packages::GymPackages &package, QWidget *parent)
    : QWidget(parent)
{
    // The leading place holds the package's picture from the profile picture folder, or the
    // initials of its name.
    QWidget *leading = profilePictureOrInitials(kProfilePictureFolder, package.profileImage(), package.packageName(),
                                                kAvatarSize, this);
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("packageRow"), package.packageName(), leading,
                                       editRecordButton(controller, &controller, 0, package.id(), this));
    lines->addWidget(listRowTitle(package.packageName(), this));
    const QString details = package.packageDetails();
    // Details that isEmptyText counts as empty show as "- ", and other details get a leading
    // space.
    lines->addWidget(
        listRowLine(isEmptyText(details) ? QStringLiteral("- ") : u' ' + details, QStringLiteral("rowDetails"), this));
    // Duration and price sit side by side, 8 apart, and the stretch pushes them to the row's
    // start.
    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(listRowFigure(packageDurationText(package), QStringLiteral("rowDuration"), this));
    figures->addWidget(listRowFigure(indianPriceFormat(package.packagePrice()), QStringLiteral("rowPrice"), this));
    figures->addStretch(1);
    lines->addLayout(figures);
}

PackPaymentsTab2Display::PackPaymentsTab2Display(PackPaymentsController &controller,
                                                 const models::payment_methods::PaymentMethods &method, QWidget *parent)
    : QWidget(parent)
{
    // Payment methods have no picture, so a rectangular text avatar of the method name takes the
    // leading place.
    QVBoxLayout *lines =
        listRowLayout(this, QStringLiteral("paymentMethodRow"), method.methodName(),
                      new MyTextAvatar(method.methodName(), ui::InitialsAvatar::Shape::Rectangle, kAvatarSize, this),
                      editRecordButton(controller, &controller, 1, method.id(), this));
    lines->addWidget(listRowTitle(method.methodName(), this));
    // Remarks show exactly as stored, with no placeholder when empty, unlike package details.
    lines->addWidget(listRowLine(method.remarks(), QStringLiteral("rowRemarks"), this));
}

}  // namespace ferrowin::packPayments
