#include "app/modules/memberAccounts/views/member_accounts_rows.h"

#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/money.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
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

constexpr int kRowMargin = 12;
constexpr int kPillHeight = 24;
constexpr int kPillInset = 16;
constexpr int kDateBox = 75;
const QColor kCreditColor(0x4c, 0xaf, 0x50);
const QColor kDebitColor(205, 92, 92);

QLabel *boxLine(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    QLabel *line = styledLabel(text, pixelSize, bold, Qt::white, parent);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

QFrame *dateBox(const QString &dateText, const QColor &color, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("dateBox"));
    box->setFixedSize(kDateBox, kDateBox);
    box->setStyleSheet(QStringLiteral("QFrame#dateBox { background-color: %1; border-radius: 8px; } QLabel { color: white; }")
                           .arg(color.name()));
    box->setAccessibleName(myNowDateForUser(dateText));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(2, 4, 2, 4);
    column->setSpacing(0);
    column->addWidget(boxLine(myNowOnlyDateForUser(dateText), 32, true, box));
    column->addWidget(boxLine(myNowOnlyMonthForUser(dateText) + QStringLiteral(" - ") + myNowOnlyYearForUser(dateText),
                              11, false, box));
    return box;
}

QString pillStyle(const QColor &background, const QColor &color)
{
    return QStringLiteral("background-color: %1; color: %2; border: none; border-radius: %3px; padding: 0 10px;")
        .arg(background.name(), color.name())
        .arg(kPillHeight / 2);
}

}  // namespace

MemberAccountsTab1Display::MemberAccountsTab1Display(MemberAccountsController &controller,
                                                     const MemberTransaction &entry, QWidget *parent)
    : QWidget(parent), m_badge(new QLabel(this))
{
    const ui::ColorScheme &colors = ThemeService::current().colors;
    const bool isCredit = entry.transType() == u"Credit";
    const QColor typeColor = isCredit ? kCreditColor : kDebitColor;
    const QString amount = indianPriceFormat(entry.transAmount());
    setObjectName(QStringLiteral("ledgerRow"));
    setAccessibleName(entry.transType() + u' ' + amount);

    QFrame *card = listRowCard(this);
    m_modify = new QPushButton(card);
    // The pills stand over the card's top edge, half above it.
    layout()->setContentsMargins(kRowMargin, 4 + kPillHeight / 2, kRowMargin, 8);
    auto *content = new QVBoxLayout(card);
    content->setContentsMargins(8, kPillHeight / 2 + 8, 8, 4);
    content->setSpacing(6);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(10);
    figures->addWidget(dateBox(QString::fromStdString(entry.transDate().toStandardText()), colors.primary, card), 0,
                       Qt::AlignLeft | Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    QLabel *amountLine = styledLabel(amount, 18, true, colors.onSurface, card);
    amountLine->setObjectName(QStringLiteral("amount"));
    lines->addWidget(amountLine, 0, Qt::AlignLeft);
    const auto method = entry.transPaymentMethod();
    QLabel *kind = styledLabel(method ? method->methodName() : entry.entryType(), 14, false, colors.onSurface, card);
    kind->setObjectName(QStringLiteral("methodOrKind"));
    lines->addWidget(kind, 0, Qt::AlignLeft);
    m_description = styledLabel(entry.transDescription(), 13, false, colors.onSurfaceVariant, card);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setWordWrap(true);
    m_description->setVisible(!entry.transDescription().isEmpty());
    // The remarks stop at half the window; the row's own width goes on past them.
    auto *remarks = new QHBoxLayout;
    remarks->setContentsMargins(0, 0, 0, 0);
    remarks->addWidget(m_description, 1);
    remarks->addStretch(0);
    lines->addLayout(remarks);
    lines->addStretch(1);
    figures->addLayout(lines, 1);

    ui::Glyph mark = isCredit ? theme::icons::creditMark() : theme::icons::debitMark();
    // An Entypo build without these code points would draw an empty box: the arrows in
    // and out stand in for them then.
    if (!QFontMetrics(mark.font(24)).inFontUcs4(mark.codePoint))
        mark = theme::icons::materialIcons(isCredit ? 0xe0b5 : 0xe0b2);
    QLabel *markBox = new QLabel(mark.text(), card);
    markBox->setObjectName(QStringLiteral("typeMark"));
    markBox->setAccessibleName(entry.transType());
    markBox->setFont(mark.font(24));
    markBox->setAlignment(Qt::AlignCenter);
    markBox->setFixedSize(40, 40);
    markBox->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 20px; }")
                               .arg(typeColor.name(),
                                    colors.outline.name()));
    figures->addWidget(markBox, 0, Qt::AlignVCenter);
    content->addLayout(figures);

    auto *divider = new QFrame(card);
    divider->setObjectName(QStringLiteral("rowDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    content->addWidget(divider);

    auto *footer = new QHBoxLayout;
    QLabel *written = styledLabel(mongoIdTime(entry.id()), 14, true, colors.primary, card);
    written->setObjectName(QStringLiteral("writtenAt"));
    footer->addWidget(written);
    footer->addStretch(1);
    m_modify->setObjectName(QStringLiteral("modifyButton"));
    m_modify->setText(QStringLiteral("Modify"));
    m_modify->setAccessibleName(QStringLiteral("Modify"));
    m_modify->setFlat(true);
    m_modify->setLayoutDirection(Qt::RightToLeft);  // the arrow after the word
    m_modify->setIcon(ui::glyphIcon(theme::icons::arrowForward(), 16, colors.primary));
    m_modify->setStyleSheet(QStringLiteral("color: %1; border: none; padding: 2px 4px;").arg(colors.primary.name()));
    footer->addWidget(m_modify);
    content->addLayout(footer);

    m_badge->setObjectName(QStringLiteral("typeBadge"));
    m_badge->setText(entry.transType());
    m_badge->setAccessibleName(entry.transType());
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(pillStyle(typeColor, Qt::white));
    m_badge->setFixedHeight(kPillHeight);

    const QPointer<MemberAccountsController> owner(&controller);
    const QString id = entry.id();
    connect(m_modify, &QPushButton::clicked, this, [owner, id] {
        if (owner)
            prepareInputForm(*owner, FormMode::Edit, 0, id);
    });
    if (isCredit) {
        m_print = new QPushButton(this);
        m_print->setObjectName(QStringLiteral("printButton"));
        m_print->setText(QStringLiteral("Print"));
        m_print->setAccessibleName(QStringLiteral("Print"));
        m_print->setIcon(ui::glyphIcon(theme::icons::print(), 16, colors.onPrimary));
        m_print->setStyleSheet(pillStyle(colors.primary, colors.onPrimary));
        m_print->setFixedHeight(kPillHeight);
        m_print->setFocusPolicy(Qt::NoFocus);
        connect(m_print, &QPushButton::clicked, this, [owner, entry] {
            if (owner)
                owner->openPrint(entry);
        });
    }
    placePills();
}

void MemberAccountsTab1Display::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePills();
}

void MemberAccountsTab1Display::placePills()
{
    // Remarks wrap within half the window.
    m_description->setMaximumWidth(qMax(1, window()->width() / 2));
    m_badge->adjustSize();
    m_badge->setGeometry(kRowMargin + kPillInset, 4, m_badge->sizeHint().width(), kPillHeight);
    m_badge->raise();
    if (m_print) {
        m_print->adjustSize();
        const int printWidth = m_print->sizeHint().width();
        m_print->setGeometry(width() - kRowMargin - kPillInset - printWidth, 4, printWidth, kPillHeight);
        m_print->raise();
    }
}

}  // namespace ferrowin::memberAccounts
