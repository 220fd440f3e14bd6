/*
 * Builds the list card for one payment. A small date box leads the card, which then shows the
 * member's name, a guardian line, the contact with the registration number, the amount and source
 * figures, and the remarks. listRowLayout builds the card and returns the column that the
 * constructor fills. The amount figure is the row's only control: clicking it asks the controller
 * for the payment's edit form, and the click does nothing once that controller is gone.
 */
#include "app/modules/paymentRecord/views/payment_record_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/paymentRecord/controllers/payment_record_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::paymentRecord {
namespace {

// Gives the shared date box the small look that payment rows use, with only the date text and no
// second line.
QFrame *paymentDateBox(const QString &dateText, QWidget *parent)
{
    const DateBoxLook look{DateBoxLook::Size::Small,    QStringLiteral("dateBox"), {}, {}, 6, false,
                           QStringLiteral("primaryBox")};
    return dateBox(dateText, QString(), look, parent);
}

// A line that keeps to one line of its size: a text longer than the card ends in an
// ellipsis.
ui::FitTextLabel *oneLine(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *line = new ui::FitTextLabel(text, 14, 14, parent);
    line->setObjectName(objectName);
    // The screen reader gets the whole text, even when the visible text is cut short with an
    // ellipsis.
    line->setAccessibleName(text);
    return line;
}

}  // namespace

PaymentRecordTab1Display::PaymentRecordTab1Display(PaymentRecordController &controller,
                                                   const models::payment_transaction::PaymentTransaction &payment,
                                                   QWidget *parent)
    : QWidget(parent)
{
    const auto &member = payment.memberId();
    const QString amount = indianPriceFormat(payment.transAmount());
    // The card's summary is the member's name, a space, then the formatted amount. No trailing
    // button is passed, because the amount itself opens the edit form.
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("paymentRow"), member.memberName() + u' ' + amount,
                                       paymentDateBox(payment.transDate().toDateText(), this), nullptr);
    // The column lives inside the card that listRowLayout made, so every label below is parented
    // to that card and not to this widget.
    QWidget *card = lines->parentWidget();
    lines->addWidget(listRowTitle(member.memberName(), card));
    lines->addWidget(
        oneLine(member.memberFavourOf() + u' ' + member.memberFavourName(), QStringLiteral("rowFavour"), card));

    auto *contact = new QHBoxLayout;
    contact->setSpacing(4);
    // Reads as "+", the country code, a space, the contact number, then " | " to separate it from
    // the registration mark that follows.
    QLabel *phone = styledLabel(u'+' + member.countryCode() + u' ' + member.memberContact() + QStringLiteral(" | "), 13,
                                false, QColor(), card);
    phone->setObjectName(QStringLiteral("rowContact"));
    // The number is never cut; on a narrow card the registration number gives way.
    phone->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    contact->addWidget(phone);
    const ui::Glyph registration = theme::icons::weightLifter();
    QLabel *mark = new QLabel(registration.text(), card);
    mark->setObjectName(QStringLiteral("rowRegNoIcon"));
    mark->setFont(registration.font(12));
    // The number beside it is the registration number.
    ui::presentAsDecoration(mark);
    contact->addWidget(mark);
    auto *regNo = new ui::FitTextLabel(member.regNo(), 13, 8, card);
    regNo->setObjectName(QStringLiteral("rowRegNo"));
    // With an Ignored width and stretch 1, the registration number takes whatever width the
    // fixed-width phone label leaves.
    regNo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    contact->addWidget(regNo, 1);
    lines->addLayout(contact);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    m_amount = listRowFigure(amount, QStringLiteral("rowAmount"), card);
    // Strong focus lets keyboard users tab to the amount and press it like the button it is.
    m_amount->setFocusPolicy(Qt::StrongFocus);
    figures->addWidget(m_amount);
    figures->addWidget(listRowFigure(payment.transSource(), QStringLiteral("rowSource"), card));
    // The stretch keeps both figures packed at the start of the line.
    figures->addStretch(1);
    lines->addLayout(figures);
    lines->addWidget(oneLine(payment.transDescription(), QStringLiteral("rowDescription"), card));

    // The row may outlive the controller. The QPointer turns a late click into a no-op, and the id
    // is captured by value so the payment reference is not needed after construction.
    const QPointer<PaymentRecordController> owner(&controller);
    connect(m_amount, &QPushButton::clicked, this, [owner, id = payment.id()] {
        if (owner)
            prepareInputForm(*owner, FormMode::Edit, 0, id);
    });
}

}  // namespace ferrowin::paymentRecord
