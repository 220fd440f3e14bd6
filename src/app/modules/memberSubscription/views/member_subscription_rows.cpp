/*
 * Builds a subscription's card row. The state is worked out once, and the row then lays out the
 * from-date box, a column of amounts and the till-date box, with the state line and Modify button
 * below and the days badge and Print pill over the top edge. The boxes, pills and state text all
 * take their colours from that one state. Both buttons reach the controller through a guarded
 * pointer. placePills caps the package line's width before the base row places the pills.
 */
#include "app/modules/memberSubscription/views/member_subscription_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/pill_card.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"
#include "app/modules/memberSubscription/controllers/subscription_state.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/color_scheme.h"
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
using namespace pillCard;

// "From" or "Till" over a date, on the state's colour.
QFrame *stateDateBox(const QString &caption, const DateTimeValue &date, const QColor &color, QWidget *parent)
{
    // The object name follows the caption: any caption other than exactly "From" gets "tillBox".
    // The text colour is chosen to read on the state's colour.
    const DateBoxLook look{DateBoxLook::Size::Large,
                           caption == u"From" ? QStringLiteral("fromBox") : QStringLiteral("tillBox"), color,
                           ui::readableOn(color), 8};
    return dateBox(date.toStandardText(), caption, look, parent);
}

ui::FitTextLabel *amountLine(const QString &text, const QString &objectName, int pixelSize, bool bold, QWidget *parent)
{
    auto *line = new ui::FitTextLabel(text, pixelSize, 8, parent);
    line->setObjectName(objectName);
    // The accessible name holds the full text even when the label shrinks it to fit.
    line->setAccessibleName(text);
    line->setAlignment(Qt::AlignCenter);
    // Bold is set on a copy of the label's own font, so its other font settings stay.
    if (bold) {
        QFont font = line->font();
        font.setBold(true);
        line->setFont(font);
    }
    return line;
}

}  // namespace

MemberSubscriptionTab1Display::MemberSubscriptionTab1Display(MemberSubscriptionController &controller,
                                                             const MemberSubscription &subscription, QWidget *parent)
    : Row(parent)
{
    // The print button exists before makePrintPill styles it and before its click is connected
    // below.
    m_print = new QPushButton(this);
    // The state is computed once and reused for the accessible name, colours and badge, so they
    // always agree.
    const SubscriptionState state =
        subscriptionState(subscription.isFreeze(), subscription.subsActivation(), subscription.subsExpiry());
    const auto &package = subscription.subsPackage();
    // The package name is followed by its duration text in square brackets.
    const QString packageLine = package.packageName() + QStringLiteral(" [") + packageDurationText(package) + u']';
    setObjectName(QStringLiteral("subscriptionRow"));
    setAccessibleName(packageLine + u' ' + state.text);

    QVBoxLayout *content = cardContent(this, m_card, 4);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(stateDateBox(QStringLiteral("From"), subscription.subsActivation(), state.color, m_card), 0,
                       Qt::AlignVCenter);
    auto *amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    amounts->addWidget(
        amountLine(indianPriceFormat(subscription.subsNetPayable()), QStringLiteral("netPayable"), 18, true, m_card));
    m_packageLine = amountLine(packageLine, QStringLiteral("packageLine"), 14, false, m_card);
    amounts->addWidget(m_packageLine, 0, Qt::AlignHCenter);
    amounts->addWidget(amountLine(QStringLiteral("Reg. Fee : ") + indianPriceFormat(subscription.subsRegFee()),
                                  QStringLiteral("regFee"), 13, false, m_card));
    // The package figure is the basic price plus GST, shown apart from the registration fee and
    // the discount.
    amounts->addWidget(amountLine(QStringLiteral("Package : ")
                                      + indianPriceFormat(subscription.subsBasicPrice() + subscription.subsGstPrice()),
                                  QStringLiteral("packagePrice"), 13, false, m_card));
    amounts->addWidget(amountLine(QStringLiteral("Discount : ") + indianPriceFormat(subscription.subsDiscountPrice()),
                                  QStringLiteral("discount"), 13, false, m_card));
    figures->addLayout(amounts, 1);
    figures->addWidget(stateDateBox(QStringLiteral("Till"), subscription.subsExpiry(), state.color, m_card), 0,
                       Qt::AlignVCenter);
    content->addLayout(figures);

    QLabel *stateLine = styledLabel(state.text, 14, true, QColor(), m_card);
    stateLine->setObjectName(QStringLiteral("stateText"));
    // Each time ThemeService reports the shown theme, the state colour is adjusted against that
    // theme's surface colour, so the state text stays legible.
    ThemeService::follow(stateLine, [stateLine, color = state.color](const AppTheme &shown) {
        stateLine->setStyleSheet(QStringLiteral("color: %1;").arg(ui::legibleOn(color, shown.colors.surface).name()));
    });
    addModifyFooter(content, m_card, stateLine, m_modify, state.color);

    makeBadgePill(m_badge, QStringLiteral("daysBadge"), state.badge(), pillStyle(state.color, Qt::white));
    makePrintPill(m_print, state.color, Qt::white);

    // Both click handlers check this guarded pointer, so a click after the controller is destroyed
    // does nothing.
    const QPointer<MemberSubscriptionController> owner(&controller);
    const QString id = subscription.id();
    // Only the id is captured; the edit form opens for it on whichever tab is selected at click
    // time.
    connect(m_modify, &QPushButton::clicked, this, [owner, id] {
        if (owner)
            prepareInputForm(*owner, FormMode::Edit, owner->selectedTab.get(), id);
    });
    // The subscription is captured by value, so Print uses the data the card was built from.
    connect(m_print, &QPushButton::clicked, this, [owner, subscription] {
        if (owner)
            owner->openPrint(subscription);
    });
    // Inside the constructor this virtual call reaches this class's own override, so the width cap
    // applies from the start.
    placePills();
}

void MemberSubscriptionTab1Display::placePills()
{
    // The package's name may be long: it shrinks within less than half the window.
    m_packageLine->setMaximumWidth(qMax(1, int(window()->width() * 0.45)));
    // The base row's placement runs only after the cap is set.
    Row::placePills();
}

}  // namespace ferrowin::memberSubscription
