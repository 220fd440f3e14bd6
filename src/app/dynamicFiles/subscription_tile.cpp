/*
 * Builds the expanded part of a member row in a subscription status list: a wrapping strip of
 * action buttons led by the member's balance, and below it the member's subscriptions sorted into
 * state groups. SubscriptionState::of classifies each subscription against the current date, and
 * name and color give each kind its group title and the colour of its badges and date boxes.
 * ExpandedSubsTile works out the balance once in its constructor, routes each sub-page button
 * through openSubPage, and adds the reminder and "Mark In-Active" buttons only for certain list
 * types. Those two buttons start coroutines that ask for confirmation before calling the server.
 * ExpandedSubsTileChild sorts the subscriptions by kind and lays out one titled group for each
 * kind that has any, with subscriptionRow drawing each entry.
 */
#include "app/dynamicFiles/subscription_tile.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/json/json_text.h"
#include "platform/services/dialogs.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/flow_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;
using models::member_and_subscriptions::MemberAndSubscriptions;
using models::member_and_subscriptions::Subscription;
using models::member_info::MemberInfo;

constexpr int kSmallestCaption = 8;

// A rule in the colour the theme gives role ("primaryRule", "outlineRule").
QFrame *line(const QString &role, int thickness, QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("groupDivider"));
    // Only the height is fixed, so the rule stretches to the layout's width and reads as a
    // horizontal line that is thickness pixels tall.
    rule->setFixedHeight(thickness);
    // No colour is set here; the role travels as a dynamic property for the theme's style rules to
    // select on.
    rule->setProperty("themeRole", role);
    return rule;
}

// "From" or "Till" over a date, on the state's colour.
QWidget *stateDateBox(const QString &caption, const DateTimeValue &date, const QColor &color, QWidget *parent)
{
    // The object name comes from comparing the caption with "From", so any other caption, "Till"
    // included, gets "tillBox"; the text colour is the readable colour on the state's colour.
    const DateBoxLook look{DateBoxLook::Size::Small,
                           caption == u"From" ? QStringLiteral("fromBox") : QStringLiteral("tillBox"), color,
                           ui::readableOn(color), 12};
    return dateBox(date.toStandardText(), caption, look, parent);
}

// Gives each group header its glyph; the info glyph after the switch covers a value outside the
// four enumerators.
ui::Glyph groupIcon(SubscriptionState::Kind kind)
{
    namespace icons = theme::icons;
    switch (kind) {
    case SubscriptionState::Kind::Active:
        return icons::checkCircle();
    case SubscriptionState::Kind::Upcoming:
        return icons::userClock();
    case SubscriptionState::Kind::Freeze:
        return icons::lockOutline();
    case SubscriptionState::Kind::Expired:
        return icons::userTimes();
    }
    return icons::info();
}

// Lays out one row: a left column with the optional day badge above the "From" box, the package
// name and duration in the middle, and the "Till" box on the right. The name and duration are
// looked up in packages by the subscription's package.
QWidget *subscriptionRow(const Subscription &subscription, const SubscriptionState &state,
                         const QList<models::gym_packages::GymPackages> &packages, QWidget *parent)
{
    const QColor color = SubscriptionState::color(state.kind);
    const auto [name, duration] = packageNameAndDuration(packages, subscription.subsPackage());
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("subscriptionRow"));
    row->setAccessibleName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    auto *start = new QVBoxLayout;
    start->setSpacing(0);
    // Freeze and Expired states carry no count. The sign check also drops a negative count, such
    // as an upcoming subscription whose expiry falls before its activation.
    if (state.dayBadge && *state.dayBadge >= 0) {
        const int count = *state.dayBadge;
        // Counts below 2 take the singular: 0 gives "0 Day", 1 gives "1 Day", 2 gives "2 Days".
        QLabel *badge = boxLine(QString::number(count) + (count < 2 ? QStringLiteral(" Day") : QStringLiteral(" Days")),
                                14, false, ui::readableOn(color), row);
        badge->setObjectName(QStringLiteral("dayBadge"));
        // The badge is a pill filled with the state's colour, and its text uses the colour
        // readableOn picks for that fill.
        badge->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background-color: %2; border-radius: 9px; padding: 0 6px; }")
                .arg(ui::readableOn(color).name(), color.name()));
        start->addWidget(badge, 0, Qt::AlignHCenter);
        start->addSpacing(5);
    }
    start->addWidget(stateDateBox(QStringLiteral("From"), subscription.subsActivation(), color, row));
    layout->addLayout(start);
    auto *texts = new QVBoxLayout;
    QLabel *title = styledLabel(name, 15, true, QColor(), row);
    title->setObjectName(QStringLiteral("packageName"));
    title->setAccessibleName(name);
    title->setWordWrap(true);
    QLabel *subtitle = styledLabel(duration, 13, false, QColor(), row);
    subtitle->setObjectName(QStringLiteral("packageDuration"));
    subtitle->setAccessibleName(duration);
    // The stretches above and below centre the name and duration vertically against the taller
    // date column.
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    texts->addStretch(1);
    // Stretch factor 1 gives the texts all the spare width, so both date boxes keep their natural
    // size.
    layout->addLayout(texts, 1);
    // Bottom alignment lines the "Till" box up with the "From" box, which sits under the badge
    // when there is one.
    layout->addWidget(stateDateBox(QStringLiteral("Till"), subscription.subsExpiry(), color, row), 0, Qt::AlignBottom);
    return row;
}

}  // namespace

// The order of the checks decides ties. A frozen subscription is Freeze even after its expiry, and
// expiry is tested before activation. Taking daysBetween(a, b) as b minus a in days: activation 3
// days ago and expiry 10 days ahead give 10 ≥ 0, then -3 < 1, so the result is Active with a badge
// of 10.
SubscriptionState SubscriptionState::of(const Subscription &subscription)
{
    // The date is read once, so every comparison below uses the same instant.
    const DateTimeValue now = currentDateTime();
    if (subscription.isFreeze())
        return {Kind::Freeze, std::nullopt};
    // An expiry of today gives 0, which is not expired; the subscription then falls to Active with
    // a badge of 0.
    if (daysBetween(now, subscription.subsExpiry()) < 0)
        return {Kind::Expired, std::nullopt};
    // The "< 1" test counts an activation of today (0) or any earlier day as started.
    if (daysBetween(now, subscription.subsActivation()) < 1)
        return {Kind::Active, daysBetween(now, subscription.subsExpiry())};
    // The Upcoming badge is the length of the subscription, not the wait until it starts:
    // activation 5 days ahead and expiry 35 days ahead give 30.
    return {Kind::Upcoming, daysBetween(subscription.subsActivation(), subscription.subsExpiry())};
}

QString SubscriptionState::name(Kind kind)
{
    switch (kind) {
    case Kind::Active:
        return QStringLiteral("Active");
    case Kind::Upcoming:
        return QStringLiteral("Upcoming");
    case Kind::Freeze:
        return QStringLiteral("Freeze");
    case Kind::Expired:
        return QStringLiteral("Expired");
    }
    // A value outside the enumerators gets an empty title.
    return {};
}

QColor SubscriptionState::color(Kind kind)
{
    switch (kind) {
    case Kind::Active:
        return Qt::blue;
    case Kind::Upcoming:
        return QColor(255, 165, 0);
    case Kind::Freeze:
        return Qt::black;
    case Kind::Expired:
        // A red deep enough for the white lines of its date boxes and badges to read
        // (6.6:1, and the smallest line, drawn in blended pixels, above 4.5:1; pure red gives white 4:1).
        return QColor(0xB7, 0x1C, 0x1C);
    }
    return Qt::black;
}

// m_balance is computed from m_member in the initialiser list. This works only because m_member is
// declared before m_balance and so is already set; reordering the fields would break it.
// m_rootAlive is null when rootController is null or not a QObject.
ExpandedSubsTile::ExpandedSubsTile(MemberAndSubscriptions member, QString selectedType, QString parentBase,
                                   int parentTab, MemberListController *rootController,
                                   const QList<models::gym_packages::GymPackages> &packages, QWidget *parent)
    : QWidget(parent),
      m_member(std::move(member)),
      m_selectedType(std::move(selectedType)),
      m_parentBase(std::move(parentBase)),
      m_parentTab(parentTab),
      m_rootController(rootController),
      m_rootAlive(dynamic_cast<QObject *>(rootController)),
      m_balance(toThreeDecimals(m_member.totalDebit() - m_member.totalCredit()))
{
    setObjectName(QStringLiteral("expandedSubsTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto *actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("tileActions"));
    auto *flow = new ui::FlowLayout(actions, 2);

    // The balance is printed with three decimals before the grouping of indianPriceFormat: 1234.5
    // becomes "1234.500" first.
    const QString balanceText = indianPriceFormat(QString::number(m_balance, 'f', 3));
    auto *balance = new ui::FitTextButton(QIcon(), QSize(), balanceText, kSmallestCaption, actions);
    m_balanceButton = balance;
    m_balanceButton->setObjectName(QStringLiteral("balanceButton"));
    // It shows the balance and does nothing when pressed: no Tab stop.
    m_balanceButton->setFocusPolicy(Qt::NoFocus);
    // Only a positive balance (more debit than credit) takes the owed colour; zero or a credit
    // shows dark green. For example, debit 500 and credit 500 give 0, which is green.
    const QColor background = m_balance > 0 ? kOwedColor : QColor(Qt::darkGreen);
    // The caption colour is chosen from the background so the text stays readable on either fill.
    balance->setCaptionColor(ui::readableOn(background));
    m_balanceButton->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; border: none; border-radius: 6px; }")
            .arg(background.name()));
    flow->addWidget(m_balanceButton);

    // Adds one button per member sub-page. The segment without its first character names the
    // button, while the full segment is appended to parentBase to form the route.
    for (const MemberSubPage &page : memberSubPages()) {
        QToolButton *button =
            memberActionButton(page.segment.mid(1), page.label, page.icon, m_member.memberName(), actions);
        // The segment and flag are copied out because page is a loop reference, while the lambda
        // runs on later clicks; using this as the connection context ends the connection with the
        // tile.
        const QString segment = page.segment;
        const bool withRoot = page.takesRootController;
        connect(button, &QToolButton::clicked, this, [this, segment, withRoot] { openSubPage(segment, withRoot); });
        flow->addWidget(button);
    }
    // The reminder needs both a list type from this set and at least one subscription.
    const bool remindable =
        m_selectedType == u"clearDues" || m_selectedType == u"Expiring" || m_selectedType == u"Expired";
    if (!m_member.subscriptions().isEmpty() && remindable) {
        QToolButton *remind = memberActionButton(QStringLiteral("sendReminder"), QStringLiteral("Send Reminder"),
                                                 theme::icons::whatsApp(), m_member.memberName(), actions);
        // spawn starts the coroutine without waiting, so the click handler returns while the
        // dialog is still open.
        connect(remind, &QToolButton::clicked, this, [this] { async::spawn(sendReminder()); });
        flow->addWidget(remind);
    }
    // "Mark In-Active" depends only on the list type; a member with no subscriptions still gets
    // it.
    if (m_selectedType == u"Expired") {
        QToolButton *block = memberActionButton(QStringLiteral("markInActive"), QStringLiteral("Mark In-Active"),
                                                theme::icons::userSlash(), m_member.memberName(), actions);
        connect(block, &QToolButton::clicked, this, [this] { async::spawn(markInActive()); });
        flow->addWidget(block);
    }
    column->addWidget(actions);
    // A member without subscriptions shows only the action strip.
    if (!m_member.subscriptions().isEmpty())
        column->addWidget(new ExpandedSubsTileChild(m_member.subscriptions(), packages, this));
}

void ExpandedSubsTile::openSubPage(const QString &segment, bool withRootController)
{
    nav::Navigator *navigator = appNavigator();
    // Without a navigator the click does nothing.
    if (!navigator)
        return;
    // The row's member keys read as the member record; the rest of the row is dropped.
    const MemberInfo profile = models::kit::readRecord<MemberInfo>(m_member.toJson());
    nav::RouteArguments arguments = {{QStringLiteral("parentBase"), m_parentBase},
                                     {QStringLiteral("parentTab"), m_parentTab},
                                     {QStringLiteral("useProfileData"), QVariant::fromValue(profile.toJson())}};
    // The controller goes along only when the page asks for it and the QPointer still tracks it;
    // otherwise the route gets no "rootController" key at all.
    if (withRootController && m_rootAlive)
        arguments.insert(QStringLiteral("rootController"), QVariant::fromValue(m_rootController));
    navigator->toNamed(m_parentBase + segment, arguments);
}

Json ExpandedSubsTile::reminderBody() const
{
    Json body = Json::object();
    body["selectedType"] = m_selectedType;
    body["useBalance"] = m_balance;
    // Country code and contact are joined with no separator or "+": code 1 and contact 5550100
    // give "15550100".
    body["useContact"] = m_member.countryCode() + m_member.memberContact();
    body["useName"] = m_member.memberName();
    const bool names =
        (m_selectedType == u"Expiring" || m_selectedType == u"Expired") && !m_member.subscriptions().isEmpty();
    // On the other lists the key is still sent, as an empty string, so the body always has the
    // same keys; "first" follows the list's order.
    body["subscriptionId"] = names ? m_member.subscriptions().front().id() : QString();
    return body;
}

// The Lifeline is checked after the dialog's wait because the tile can be destroyed while the
// dialog is open; after that, nothing may touch its members.
QCoro::Task<> ExpandedSubsTile::sendReminder()
{
    const async::Lifeline life(this);
    // Built before the wait: GCC 12 destroys a temporary argument of co_await twice.
    services::ConfirmationQuestion question{.title = QStringLiteral("Are you sure?"),
                                            .message = QStringLiteral("Send WhatsApp to +") + m_member.countryCode()
                                                       + u' ' + m_member.memberContact(),
                                            .confirmLabel = QStringLiteral("Send"),
                                            .cancelLabel = QStringLiteral("Cancel"),
                                            .dismissible = false,
                                            .safeDefault = true};
    const bool send = co_await services::confirmationDialogs().confirm(std::move(question));
    if (life.gone() || !send)
        co_return;
    // The body is built after confirmation, so it reflects the tile at the moment of sending.
    co_await sendSms(reminderBody());
}

// Uses the same confirm-then-act pattern as sendReminder, but the dialog is marked destructive and
// the action targets the member's id.
QCoro::Task<> ExpandedSubsTile::markInActive()
{
    const async::Lifeline life(this);
    // Built before the wait: GCC 12 destroys a temporary argument of co_await twice.
    services::ConfirmationQuestion question{.title = QStringLiteral("Are you sure?"),
                                            .message = QStringLiteral("Member will be marked as In-Active"),
                                            .confirmLabel = QStringLiteral("Block"),
                                            .cancelLabel = QStringLiteral("Cancel"),
                                            .destructive = true,
                                            .dismissible = false,
                                            .safeDefault = true};
    const bool block = co_await services::confirmationDialogs().confirm(std::move(question));
    if (life.gone() || !block)
        co_return;
    co_await markNotInterested(m_member.id());
}

ExpandedSubsTileChild::ExpandedSubsTileChild(const QList<Subscription> &subscriptions,
                                             const QList<models::gym_packages::GymPackages> &packages, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("expandedSubsTileChild"));
    using Kind = SubscriptionState::Kind;
    // This array fixes the order of the groups on screen, whatever order the subscriptions arrive
    // in.
    constexpr std::array<Kind, 4> order = {Kind::Active, Kind::Upcoming, Kind::Freeze, Kind::Expired};
    // The pointers point into the caller's list and are used only within this constructor, where
    // every row is built.
    std::array<QList<std::pair<const Subscription *, SubscriptionState>>, 4> groups;
    for (const Subscription &subscription : subscriptions) {
        // Each state is computed once and stored with its subscription, so the row's badge shows
        // the same state that picked its group.
        const SubscriptionState state = SubscriptionState::of(subscription);
        // Each Kind appears once in order, so each subscription lands in exactly one group.
        for (std::size_t at = 0; at < order.size(); ++at) {
            if (order[at] == state.kind)
                groups[at].append({&subscription, state});
        }
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (std::size_t at = 0; at < order.size(); ++at) {
        // Kinds with no subscriptions get no header at all.
        if (groups[at].isEmpty())
            continue;
        auto *group = new QWidget(this);
        // Object names such as "groupActive" tell the groups apart.
        group->setObjectName(QStringLiteral("group") + SubscriptionState::name(order[at]));
        auto *rows = new QVBoxLayout(group);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        // A 2-pixel primary rule goes above the header and a 1-pixel outline rule below it.
        rows->addWidget(line(QStringLiteral("primaryRule"), 2, group));
        auto *header = new QHBoxLayout;
        const ui::Glyph icon = groupIcon(order[at]);
        auto *mark = new QLabel(icon.text(), group);
        mark->setFont(icon.font(16));
        // The glyph is only decoration, so assistive tools read the title next to it instead.
        ui::presentAsDecoration(mark);
        header->addWidget(mark);
        QLabel *title = styledLabel(SubscriptionState::name(order[at]), 15, true, QColor(), group);
        title->setObjectName(QStringLiteral("groupTitle"));
        title->setAccessibleName(title->text());
        header->addWidget(title, 1);
        rows->addLayout(header);
        rows->addWidget(line(QStringLiteral("outlineRule"), 1, group));
        for (const auto &[subscription, state] : groups[at])
            rows->addWidget(subscriptionRow(*subscription, state, packages, group));
        column->addWidget(group);
    }
}

}  // namespace ferrowin
