#include "app/modules/memberSubscription/views/member_subscription_rows.h"

#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/money.h"
#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"
#include "app/modules/memberSubscription/controllers/subscription_state.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/glyph_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ferrowin::memberSubscription {
namespace {

using models::member_subscription::MemberSubscription;

constexpr int kRowMargin = 12;
constexpr int kPillHeight = 24;
constexpr int kPillInset = 16;
constexpr int kDateBox = 75;

QLabel *boxLine(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    QLabel *line = styledLabel(text, pixelSize, bold, Qt::white, parent);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

// "From" or "Till", the day of the month, and the month and year of a date.
QFrame *dateBox(const QString &caption, const DateTimeValue &date, const QColor &color, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(caption == u"From" ? QStringLiteral("fromBox") : QStringLiteral("tillBox"));
    box->setFixedSize(kDateBox, kDateBox);
    box->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border-radius: 8px; }").arg(color.name()));
    const QString dateText = QString::fromStdString(date.toStandardText());
    box->setAccessibleName(caption + u' ' + myNowDateForUser(dateText));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(2, 4, 2, 4);
    column->setSpacing(0);
    column->addWidget(boxLine(caption, 11, false, box));
    column->addWidget(boxLine(myNowOnlyDateForUser(dateText), 25, true, box));
    column->addWidget(boxLine(myNowOnlyMonthForUser(dateText) + QStringLiteral(" - ") + myNowOnlyYearForUser(dateText),
                              11, false, box));
    return box;
}

ui::FitTextLabel *amountLine(const QString &text, const QString &objectName, int pixelSize, bool bold, QWidget *parent)
{
    auto *line = new ui::FitTextLabel(text, pixelSize, 8, parent);
    line->setObjectName(objectName);
    line->setAccessibleName(text);
    line->setAlignment(Qt::AlignCenter);
    if (bold) {
        QFont font = line->font();
        font.setBold(true);
        line->setFont(font);
    }
    return line;
}

QString pillStyle(const QColor &color)
{
    return QStringLiteral("background-color: %1; color: white; border: none; border-radius: %2px; padding: 0 10px;")
        .arg(color.name())
        .arg(kPillHeight / 2);
}

}  // namespace

MemberSubscriptionTab1Display::MemberSubscriptionTab1Display(MemberSubscriptionController &controller,
                                                             const MemberSubscription &subscription, QWidget *parent)
    : QWidget(parent), m_card(listRowCard(this)), m_badge(new QLabel(this)), m_print(new QPushButton(this)),
      m_modify(new QPushButton(m_card))
{
    const SubscriptionState state =
        subscriptionState(subscription.isFreeze(), subscription.subsActivation(), subscription.subsExpiry());
    const auto &package = subscription.subsPackage();
    const QString packageLine = package.packageName() + QStringLiteral(" [") + QString::number(package.packageDuration())
                                + u' ' + package.packageDurationUnit() + u']';
    setObjectName(QStringLiteral("subscriptionRow"));
    setAccessibleName(packageLine + u' ' + state.text);

    // The pills stand over the card's top edge, half above it.
    layout()->setContentsMargins(kRowMargin, 4 + kPillHeight / 2, kRowMargin, 4);
    auto *content = new QVBoxLayout(m_card);
    content->setContentsMargins(8, kPillHeight / 2 + 8, 8, 4);
    content->setSpacing(6);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(dateBox(QStringLiteral("From"), subscription.subsActivation(), state.color, m_card), 0,
                       Qt::AlignVCenter);
    auto *amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    amounts->addWidget(
        amountLine(indianPriceFormat(subscription.subsNetPayable()), QStringLiteral("netPayable"), 18, true, m_card));
    m_packageLine = amountLine(packageLine, QStringLiteral("packageLine"), 14, false, m_card);
    amounts->addWidget(m_packageLine, 0, Qt::AlignHCenter);
    amounts->addWidget(amountLine(QStringLiteral("Reg. Fee : ") + indianPriceFormat(subscription.subsRegFee()),
                                  QStringLiteral("regFee"), 13, false, m_card));
    amounts->addWidget(amountLine(QStringLiteral("Package : ")
                                      + indianPriceFormat(subscription.subsBasicPrice() + subscription.subsGstPrice()),
                                  QStringLiteral("packagePrice"), 13, false, m_card));
    amounts->addWidget(amountLine(QStringLiteral("Discount : ") + indianPriceFormat(subscription.subsDiscountPrice()),
                                  QStringLiteral("discount"), 13, false, m_card));
    figures->addLayout(amounts, 1);
    figures->addWidget(dateBox(QStringLiteral("Till"), subscription.subsExpiry(), state.color, m_card), 0,
                       Qt::AlignVCenter);
    content->addLayout(figures);

    auto *divider = new QFrame(m_card);
    divider->setObjectName(QStringLiteral("rowDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    content->addWidget(divider);

    auto *footer = new QHBoxLayout;
    QLabel *stateLine = styledLabel(state.text, 14, true, state.color, m_card);
    stateLine->setObjectName(QStringLiteral("stateText"));
    stateLine->setStyleSheet(QStringLiteral("color: %1;").arg(state.color.name()));
    footer->addWidget(stateLine);
    footer->addStretch(1);
    m_modify->setObjectName(QStringLiteral("modifyButton"));
    m_modify->setText(QStringLiteral("Modify"));
    m_modify->setAccessibleName(QStringLiteral("Modify"));
    m_modify->setFlat(true);
    m_modify->setLayoutDirection(Qt::RightToLeft);  // the arrow after the word
    m_modify->setIcon(ui::glyphIcon(theme::icons::arrowForward(), 16, state.color));
    m_modify->setStyleSheet(QStringLiteral("color: %1; border: none; padding: 2px 4px;").arg(state.color.name()));
    footer->addWidget(m_modify);
    content->addLayout(footer);

    m_badge->setObjectName(QStringLiteral("daysBadge"));
    m_badge->setText(state.badge());
    m_badge->setAccessibleName(state.badge());
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(pillStyle(state.color));
    m_badge->setFixedHeight(kPillHeight);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setText(QStringLiteral("Print"));
    m_print->setAccessibleName(QStringLiteral("Print"));
    m_print->setIcon(ui::glyphIcon(theme::icons::print(), 16, Qt::white));
    m_print->setStyleSheet(pillStyle(state.color));
    m_print->setFixedHeight(kPillHeight);
    m_print->setFocusPolicy(Qt::NoFocus);

    const QPointer<MemberSubscriptionController> owner(&controller);
    const QString id = subscription.id();
    connect(m_modify, &QPushButton::clicked, this, [owner, id] {
        if (owner)
            prepareInputForm(*owner, FormMode::Edit, owner->selectedTab.get(), id);
    });
    connect(m_print, &QPushButton::clicked, this, [owner, subscription] {
        if (owner)
            owner->openPrint(subscription);
    });
    placePills();
}

void MemberSubscriptionTab1Display::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePills();
}

void MemberSubscriptionTab1Display::placePills()
{
    // The package's name may be long: it shrinks within less than half the window.
    m_packageLine->setMaximumWidth(qMax(1, int(window()->width() * 0.45)));
    m_badge->adjustSize();
    m_print->adjustSize();
    m_badge->setGeometry(kRowMargin + kPillInset, 4, m_badge->sizeHint().width(), kPillHeight);
    const int printWidth = m_print->sizeHint().width();
    m_print->setGeometry(width() - kRowMargin - kPillInset - printWidth, 4, printWidth, kPillHeight);
    m_badge->raise();
    m_print->raise();
}

}  // namespace ferrowin::memberSubscription
