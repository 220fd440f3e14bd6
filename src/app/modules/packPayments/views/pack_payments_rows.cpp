#include "app/modules/packPayments/views/pack_payments_rows.h"

#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/money.h"
#include "app/lockedFiles/record_form.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::packPayments {
namespace {

constexpr int kAvatarSize = 40;
const QString kProfilePictureFolder = QStringLiteral("profilePicture");

// The card of a row, apart from its neighbours, with the leading element, the lines in
// the middle (the layout answered) and the edit button at the end.
QVBoxLayout *cardLayout(QWidget *row, const QString &objectName, const QString &accessibleName, QWidget *leading,
                        QWidget *trailing)
{
    row->setObjectName(objectName);
    row->setAccessibleName(accessibleName);
    QFrame *card = listRowCard(row);
    auto *margins = new QHBoxLayout(card);
    margins->setContentsMargins(12, 8, 8, 8);
    margins->setSpacing(12);
    leading->setParent(card);
    trailing->setParent(card);
    margins->addWidget(leading, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    margins->addLayout(lines, 1);
    margins->addWidget(trailing, 0, Qt::AlignVCenter);
    return lines;
}

ui::FitTextLabel *titleLabel(const QString &text, QWidget *parent)
{
    auto *title = new ui::FitTextLabel(text, 16, 8, parent);
    title->setObjectName(QStringLiteral("rowTitle"));
    title->setAccessibleName(text);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

QLabel *oneLine(const QString &text, const QString &objectName, QWidget *parent)
{
    QLabel *line = styledLabel(text, 14, false, QColor(), parent);
    line->setObjectName(objectName);
    // One line: a long text is cut at the card's edge rather than wrapping the row taller.
    line->setMinimumWidth(0);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

// A button that only shows a figure.
QPushButton *figureButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setProperty("themeRole", QStringLiteral("outlined"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("padding: 4px 10px;"));
    return button;
}

ListTrailingIcon *editButton(PackPaymentsController &controller, int tab, const QString &id, QWidget *parent)
{
    const QPointer<PackPaymentsController> owner(&controller);
    return new ListTrailingIcon(
        [owner, tab, id] {
            if (owner)
                prepareInputForm(*owner, FormMode::Edit, tab, id);
        },
        parent);
}

}  // namespace

PackPaymentsTab1Display::PackPaymentsTab1Display(PackPaymentsController &controller,
                                                 const models::gym_packages::GymPackages &package, QWidget *parent)
    : QWidget(parent)
{
    QWidget *leading = nullptr;
    if (isEmptyText(package.profileImage()))
        leading = new MyTextAvatar(package.packageName(), ui::InitialsAvatar::Shape::Rectangle, kAvatarSize, this);
    else
        leading = new ZoomProfileImage(kProfilePictureFolder, package.profileImage(), this);
    QVBoxLayout *lines = cardLayout(this, QStringLiteral("packageRow"), package.packageName(), leading,
                                    editButton(controller, 0, package.id(), this));
    lines->addWidget(titleLabel(package.packageName(), this));
    const QString details = package.packageDetails();
    lines->addWidget(oneLine(isEmptyText(details) ? QStringLiteral("- ") : u' ' + details, QStringLiteral("rowDetails"),
                             this));
    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(figureButton(QString::number(package.packageDuration()) + u' ' + package.packageDurationUnit(),
                                    QStringLiteral("rowDuration"), this));
    figures->addWidget(figureButton(indianPriceFormat(package.packagePrice()), QStringLiteral("rowPrice"), this));
    figures->addStretch(1);
    lines->addLayout(figures);
}

PackPaymentsTab2Display::PackPaymentsTab2Display(PackPaymentsController &controller,
                                                 const models::payment_methods::PaymentMethods &method,
                                                 QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *lines = cardLayout(
        this, QStringLiteral("paymentMethodRow"), method.methodName(),
        new MyTextAvatar(method.methodName(), ui::InitialsAvatar::Shape::Rectangle, kAvatarSize, this),
        editButton(controller, 1, method.id(), this));
    lines->addWidget(titleLabel(method.methodName(), this));
    lines->addWidget(oneLine(method.remarks(), QStringLiteral("rowRemarks"), this));
}

}  // namespace ferrowin::packPayments
