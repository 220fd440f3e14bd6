/*
 * Builds one ledger entry as a row card and keeps its remarks no wider than half the window. The
 * constructor lays out the date box, the amount, the payment method or entry kind, the remarks and
 * a round credit or debit mark. Below them go the footer with the time written and "Modify", then
 * the type badge and, for credits only, a "Print" pill. Modify reopens the entry form in edit mode
 * for this entry's id, and Print hands the entry to the controller's openPrint. placePills caps
 * the remarks' width before the base class places the pills.
 */
#include "app/modules/memberAccounts/views/member_accounts_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/pill_card.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/glyph_icon.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ferrowin::memberAccounts {
namespace {

using models::member_transaction::MemberTransaction;
using namespace pillCard;

const QColor kCreditColor(0x4c, 0xaf, 0x50);
const QColor kDebitColor(205, 92, 92);

}  // namespace

MemberAccountsTab1Display::MemberAccountsTab1Display(MemberAccountsController &controller,
                                                     const MemberTransaction &entry, QWidget *parent)
    : Row(parent)
{
    // Only the exact type "Credit" counts as a credit. Every other type is drawn with the debit
    // color and mark, and gets no Print pill.
    const bool isCredit = entry.transType() == u"Credit";
    const QColor typeColor = isCredit ? kCreditColor : kDebitColor;
    const QString amount = indianPriceFormat(entry.transAmount());
    setObjectName(QStringLiteral("ledgerRow"));
    // Assistive tools read the type followed by the formatted amount.
    setAccessibleName(entry.transType() + u' ' + amount);

    QFrame *card = m_card;
    QVBoxLayout *content = cardContent(this, card, 8);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(10);
    const DateBoxLook dateLook{DateBoxLook::Size::Large,    QStringLiteral("dateBox"), {}, {}, 8, false,
                               QStringLiteral("primaryBox")};
    QFrame *date = dateBox(entry.transDate().toStandardText(), QString(), dateLook, card);
    figures->addWidget(date, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    QLabel *amountLine = styledLabel(amount, 18, true, QColor(), card);
    amountLine->setObjectName(QStringLiteral("amount"));
    lines->addWidget(amountLine, 0, Qt::AlignLeft);
    const auto method = entry.transPaymentMethod();
    // A payment shows its method's name, and an entry without a method shows its kind instead.
    QLabel *kind = styledLabel(method ? method->methodName() : entry.entryType(), 14, false, QColor(), card);
    kind->setObjectName(QStringLiteral("methodOrKind"));
    lines->addWidget(kind, 0, Qt::AlignLeft);
    m_description = styledLabel(entry.transDescription(), 13, false, QColor(), card);
    m_description->setProperty("themeRole", QStringLiteral("muted"));
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setWordWrap(true);
    // Empty remarks hide the label so they leave no blank line in the card.
    m_description->setVisible(!entry.transDescription().isEmpty());
    // The remarks stop at half the window; the row's own width goes on past them.
    auto *remarks = new QHBoxLayout;
    remarks->setContentsMargins(0, 0, 0, 0);
    remarks->addWidget(m_description, 1);
    // The label takes stretch 1 and this spacer 0, so the label grows up to its maximum width and
    // the spacer takes whatever width is left.
    remarks->addStretch(0);
    lines->addLayout(remarks);
    lines->addStretch(1);
    figures->addLayout(lines, 1);

    ui::Glyph mark = isCredit ? theme::icons::creditMark() : theme::icons::debitMark();
    // An Entypo build without these code points would draw an empty box: the arrows in
    // and out stand in for them then.
    if (!QFontMetrics(mark.font(24)).inFontUcs4(mark.codePoint))
        mark = isCredit ? theme::icons::callReceived() : theme::icons::callMade();
    QLabel *markBox = new QLabel(mark.text(), card);
    markBox->setObjectName(QStringLiteral("typeMark"));
    ui::presentAsIcon(markBox, entry.transType());
    markBox->setFont(mark.font(24));
    markBox->setAlignment(Qt::AlignCenter);
    markBox->setFixedSize(40, 40);
    // The style is applied again for each theme shown. legibleOn shifts the type color against
    // that theme's surface to a contrast of 3.0, so the mark's color may differ from the badge's,
    // which uses the type color directly.
    ThemeService::follow(markBox, [markBox, typeColor](const AppTheme &shown) {
        markBox->setStyleSheet(
            QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 20px; }")
                .arg(ui::legibleOn(typeColor, shown.colors.surface, 3.0).name(), shown.colors.outline.name()));
    });
    figures->addWidget(markBox, 0, Qt::AlignVCenter);
    content->addLayout(figures);

    // The footer shows the time that mongoIdTime reads from the entry's id, not the entry's
    // transaction date.
    QLabel *written = styledLabel(mongoIdTime(entry.id()), 14, true, QColor(), card);
    written->setProperty("themeRole", QStringLiteral("primary"));
    written->setObjectName(QStringLiteral("writtenAt"));
    addModifyFooter(content, card, written, m_modify, &ui::ColorScheme::primary);

    makeBadgePill(m_badge, QStringLiteral("typeBadge"), entry.transType(), pillStyle(typeColor, Qt::white));

    // The handlers hold a QPointer, so a click after the controller is gone does nothing. They are
    // connected with this row as context, so they end with the row.
    const QPointer<MemberAccountsController> owner(&controller);
    const QString id = entry.id();
    connect(m_modify, &QPushButton::clicked, this, [owner, id] {
        if (owner)
            prepareInputForm(*owner, FormMode::Edit, 0, id);
    });
    if (isCredit) {
        m_print = new QPushButton(this);
        makePrintPill(m_print, &ui::ColorScheme::primary, &ui::ColorScheme::onPrimary);
        // The entry is captured by value, so Print uses this row's copy even if the list reloads
        // meanwhile.
        connect(m_print, &QPushButton::clicked, this, [owner, entry] {
            if (owner)
                owner->openPrint(entry);
        });
    }
    placePills();
}

void MemberAccountsTab1Display::placePills()
{
    // Remarks wrap within half the window.
    m_description->setMaximumWidth(qMax(1, window()->width() / 2));
    Row::placePills();
}

}  // namespace ferrowin::memberAccounts
