/*
 * Draws the membership status screens. StatusListView places a tab bar over a stack of two list
 * areas inside a scaffold, with an optional filters drawer and an optional floating options menu.
 * buildStatusRow fills those lists with one StatusMemberCard per loaded record, or with a progress
 * or error row. Each card shows a member's summary and builds its subscription tile only the first
 * time it is opened. The view follows the controller's observables: the selected tab picks the
 * stacked page, and the tabs' loading flags and the shared submitting flag set the options
 * button's state.
 */
#include "app/dynamicFiles/status_list_view.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/dynamicFiles/subscription_tile.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/export/url_helper.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/circular_progress.h"
#include "platform/ui/drawer.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/speed_dial.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace ferrowin {
namespace {

using models::member_and_subscriptions::MemberAndSubscriptions;

// Pixel sizes: the avatar's side, the filters drawer's panel width, and the side of the phone and
// registration-number icons.
constexpr int kAvatarSize = 40;
constexpr int kFiltersWidth = 300;
constexpr int kPhoneIconSize = 16;

}  // namespace

QWidget *buildStatusRow(MemberListController &controller, const QList<models::purpose::Purpose> &purposes,
                        const QList<models::gym_packages::GymPackages> &packages, const StatusListScreen &screen,
                        int tab, QWidget *context, int index)
{
    // listRowOrProgress supplies the progress row itself; this builder makes the card for an index
    // that holds a record, with at as that index and parent as the row's parent.
    return listRowOrProgress(controller, tab, context, index, [&](QWidget *parent, int at) -> QWidget * {
        try {
            // The row's own tab decides its record, its tile and the tab the sub-pages go
            // back to: a row drawn for one tab never acts on the other tab's member.
            const auto member = std::dynamic_pointer_cast<const MemberAndSubscriptions>(
                controller.tabs[std::size_t(tab)].data.get().at(at));
            // A record of any other type gives the error row instead of a card.
            if (!member)
                return listErrorRow(parent);
            return new StatusMemberCard(member, screen.tileKinds[std::size_t(tab)], screen.route, tab, &controller,
                                        purposes, packages, parent);
        } catch (const std::exception &error) {
            // Any exception thrown while reading or building is logged and sent to the crash
            // reporter under the "status row" tag. The error row takes its place, so one bad
            // record costs only its own row.
            qWarning().noquote() << "status row error: " << error.what();
            services::CrashReporter::instance().captureException(error, QStringLiteral("status row"));
            return listErrorRow(parent);
        }
    });
}

// Only the member, the strings and the packages reference are kept; purposes are read here for the
// purpose line and not stored. m_packages is a reference, so the list handed in must outlive the
// card. m_rootAlive watches the controller as a QObject and becomes null if that object is
// destroyed.
StatusMemberCard::StatusMemberCard(std::shared_ptr<const MemberAndSubscriptions> member, QString tileKind,
                                   QString parentBase, int parentTab, MemberListController *rootController,
                                   const QList<models::purpose::Purpose> &purposes,
                                   const QList<models::gym_packages::GymPackages> &packages, QWidget *parent)
    : QWidget(parent),
      m_member(std::move(member)),
      m_tileKind(std::move(tileKind)),
      m_parentBase(std::move(parentBase)),
      m_parentTab(parentTab),
      m_rootController(rootController),
      m_rootAlive(dynamic_cast<QObject *>(rootController)),
      m_packages(packages)
{
    const MemberAndSubscriptions &shown = *m_member;
    setObjectName(QStringLiteral("statusMemberRow"));
    // The relation and the name are joined by one space; the same text is used on screen and in
    // the accessible name.
    const QString favour = shown.memberFavourOf() + u' ' + shown.memberFavourName();
    const QString purpose = purposeLine(shown, purposes);
    // The accessible name reads the member's name first, then the relation, the purpose line and
    // the registration number.
    setAccessibleName(rowName(shown.memberName(), {favour, purpose, QStringLiteral("Reg. No. ") + shown.regNo()}));
    // Everything visible goes in the card frame. m_column is kept so setExpanded can append the
    // tile below the header later.
    QFrame *frame = listRowCard(this);
    m_column = new QVBoxLayout(frame);
    m_column->setContentsMargins(10, 6, 6, 6);
    m_column->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    QWidget *avatar =
        profilePictureOrInitials(kProfilePictureFolder, shown.profileImage(), shown.memberName(), kAvatarSize, frame);
    header->addWidget(avatar, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(listRowTitle(shown.memberName(), frame));
    lines->addWidget(listRowFitLine(favour, QStringLiteral("rowFavour"), 14, frame));
    lines->addWidget(listRowFitLine(purpose, QStringLiteral("rowPurposeAge"), 13, frame));

    // The registration number goes under the phone number where the card is too narrow
    // for both, so that neither is cut.
    auto *chips = new QWidget(frame);
    chips->setObjectName(QStringLiteral("contactChips"));
    auto *contact = new ui::FlowLayout(chips, 4);
    auto *phone = new IconTextButton(theme::icons::phone(), kPhoneIconSize, shown.memberContact(), chips);
    phone->setObjectName(QStringLiteral("phoneButton"));
    phone->setAccessibleName(callName(shown.memberContact()));
    // Reached by Tab right after its row, as on every member row.
    phone->setFocusPolicy(Qt::TabFocus);
    // The number is "+", then the country code's digits, then the contact's digits. The lambda
    // captures the string by value, so the call never reads the card afterwards.
    const QString number = u'+' + phoneDigits(shown.countryCode()) + phoneDigits(shown.memberContact());
    connect(phone, &QPushButton::clicked, this, [number] { async::spawn(UrlHelper::makePhoneCall(number)); });
    contact->addWidget(phone);
    auto *regNo = new IconTextButton(theme::icons::receiptLong(), kPhoneIconSize, shown.regNo(), chips);
    regNo->setObjectName(QStringLiteral("regNoChip"));
    regNo->setAccessibleName(shown.regNo());
    // A transparent background with primary-colour text sets the chip apart from the phone button.
    // NoFocus leaves it out of the Tab order.
    regNo->setColors(Qt::transparent, &ui::ColorScheme::primary);
    regNo->setFocusPolicy(Qt::NoFocus);
    // Pressing the chip does nothing: it is read with the row, not as a button.
    ui::presentAsDecoration(regNo);
    contact->addWidget(regNo);
    lines->addWidget(chips);
    header->addLayout(lines, 1);

    // The arrow is labelled with the member's name, so each row's arrow carries its own label.
    m_expand = expandArrowButton(QStringLiteral("Subscriptions for ") + shown.memberName(), frame);
    header->addWidget(m_expand, 0, Qt::AlignVCenter);
    m_column->addLayout(header);
    connect(m_expand, &QToolButton::toggled, this, &StatusMemberCard::setExpanded);
    // Accessibility gets an activate action and a state query, and both go through the arrow's
    // checked state.
    ui::presentAsRow(
        this, [this] { setExpanded(!isExpanded()); }, [this] { return isExpanded(); });
}

// Example: purpose "Yoga", age 30 and three subscriptions give " Yoga | 30 Yrs | 3 Subs". Zero or
// one subscription reads "Sub". An unknown purpose id leaves the name empty, as in "  | 30 Yrs | 1
// Sub".
QString StatusMemberCard::purposeLine(const MemberAndSubscriptions &member,
                                      const QList<models::purpose::Purpose> &purposes)
{
    const qsizetype subscriptions = member.subscriptions().size();
    return u' ' + cachedPurposeName(purposes, member.memberPurpose()) + QStringLiteral(" | ")
           + QString::number(yearsUntilToday(member.memberDob())) + QStringLiteral(" Yrs | ")
           + QString::number(subscriptions) + (subscriptions >= 2 ? QStringLiteral(" Subs") : QStringLiteral(" Sub"));
}

bool StatusMemberCard::isExpanded() const
{
    // The arrow's checked state is the card's only record of being open.
    return m_expand->isChecked();
}

// This method can be re-entered. On a card tap, setChecked(true) emits toggled, and the inner call
// makes the tile. The outer call then finds m_tile set and does not make a second one.
void StatusMemberCard::setExpanded(bool expanded)
{
    m_expand->setChecked(expanded);
    m_expand->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    // Made on the first opening: most rows scroll past closed, and the tile is most of a
    // row's cost.
    if (expanded && !m_tile) {
        m_tile = new ExpandedSubsTile(*m_member, m_tileKind, m_parentBase, m_parentTab,
                                      m_rootAlive ? m_rootController : nullptr, m_packages, m_column->parentWidget());
        m_column->addWidget(m_tile);
    }
    // Closing hides the tile instead of deleting it, so reopening shows the same tile.
    if (m_tile)
        m_tile->setVisible(expanded);
    ui::rowExpansionChanged(this);
}

void StatusMemberCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap anywhere on the card opens or closes it, as its arrow does.
    if (event->button() == Qt::LeftButton)
        setExpanded(!isExpanded());
    // The release still goes on to QWidget after the toggle.
    QWidget::mouseReleaseEvent(event);
}

// The lists, the drawer and the options menu are built before any observer is connected. The tab,
// the options state and the options position are then each set once by hand, because no change has
// fired yet.
StatusListView::StatusListView(MemberListController &controller, ui::ScaffoldKey &scaffoldKey,
                               const StatusListScreen &screen, const state::Observable<bool> &submitting,
                               QWidget *filters, std::function<void()> downloadExcel, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_submitting(submitting),
      m_scaffold(new ui::Scaffold(this)),
      m_tabBar(new MyTabBar(controller, screen.reloadOnTap)),
      m_body(new QWidget),
      m_tabs(new QStackedWidget(m_body))
{
    setObjectName(screen.viewName);
    setAccessibleName(screen.viewTitle);
    ui::presentAsGroup(m_tabs);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setObjectName(screen.viewName + QStringLiteral("Scaffold"));
    m_scaffold->setAppBar(m_tabBar, MyTabBar::kPreferredHeight);
    const bool filtered = filters != nullptr;
    ui::Scaffold *frame = m_scaffold;
    m_tab1 = new MyTab1DisplayArea(controller, true, filtered, theme::icons::filterList(),
                                   [frame] { frame->endDrawer().open(); });
    m_tab2 = new MyTab2DisplayArea(controller, true, false, theme::icons::filterList(), {});
    m_tabs->setObjectName(screen.viewName + QStringLiteral("Tabs"));
    m_tabs->addWidget(m_tab1);
    m_tabs->addWidget(m_tab2);
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating options, so that no card's text lies under them.
    const int underOptions = downloadExcel ? kOptionsSize + 2 * kOptionsMargin : 0;
    bodyLayout->setContentsMargins(0, 0, 0, underOptions);
    bodyLayout->addWidget(m_tabs);
    m_scaffold->setBody(m_body);
    if (filtered) {
        m_scaffold->endDrawer().setPanelWidth(kFiltersWidth);
        m_scaffold->endDrawer().setContent(filters);
    }
    scaffoldKey.attach(m_scaffold);

    if (downloadExcel) {
        // "Refresh" calls the controller's initPageData; "Download Excel" runs the function handed
        // in, which is moved into the menu.
        m_options = new ui::SpeedDial(theme::icons::menu(), theme::icons::close(), 26,
                                      {{QStringLiteral("Refresh"), [&controller] { controller.initPageData(); }},
                                       {QStringLiteral("Download Excel"), std::move(downloadExcel)}},
                                      m_body);
        m_options->setObjectName(QStringLiteral("optionsButton"));
        m_options->setAccessibleName(QStringLiteral("Options"));
        m_options->setToolTip(QStringLiteral("Options"));
        m_options->setFixedSize(kOptionsSize, kOptionsSize);
        m_options->setProperty("themeRole", QStringLiteral("tonal"));
        m_options->setStyleSheet(QStringLiteral("QToolButton#optionsButton { border-radius: 16px; }"));
        m_optionsBusy = new ui::CircularProgress(28, m_options);
        m_optionsBusy->setObjectName(QStringLiteral("optionsBusy"));
        // The busy indicator is centred on the button: with a 28 by 28 hint, (56 − 28) / 2 = 14 on
        // each axis.
        m_optionsBusy->move((kOptionsSize - m_optionsBusy->sizeHint().width()) / 2,
                            (kOptionsSize - m_optionsBusy->sizeHint().height()) / 2);
        m_optionsBusy->resize(m_optionsBusy->sizeHint());
        // Every tab's loading flag is followed, not just the shown one's, because followOptions
        // reads the shown tab afresh on each call.
        for (ListTab &tab : controller.tabs)
            connect(&tab.isLoading, &state::ObservableBase::changed, this, &StatusListView::followOptions);
        connect(&m_submitting, &state::ObservableBase::changed, this, &StatusListView::followOptions);
        // The body's resize events are watched only when there is a button to place.
        m_body->installEventFilter(this);
    }
    // A tab change also reruns followOptions, since the newly shown tab may differ in loading
    // state.
    connect(&controller.selectedTab, &state::ObservableBase::changed, this, [this] {
        showSelectedTab();
        followOptions();
    });
    showSelectedTab();
    followOptions();
    placeOptions();
}

void StatusListView::showSelectedTab()
{
    // Any selected value other than 1 shows page 0, so an out-of-range index falls back to the
    // first list.
    m_tabs->setCurrentIndex(m_controller.selectedTab.get() == 1 ? 1 : 0);
}

void StatusListView::followOptions()
{
    if (!m_options)
        return;
    // A null tab counts as not loading.
    const ListTab *shown = m_controller.tab(m_controller.selectedTab.get());
    const bool loading = shown && shown->isLoading.get();
    const bool busy = m_submitting.get();
    // While the shown tab loads the whole button is a grey placeholder that does nothing;
    // while a sheet is written its icon gives way to the progress indicator.
    m_options->setEnabled(!loading);
    m_optionsBusy->setVisible(busy && !loading);
    // When neither holds, the menu icon comes back. While the dial is open, its text is left as it
    // is.
    if (loading || busy)
        m_options->setText(QString());
    else if (!m_options->isOpen())
        m_options->setText(theme::icons::menu().text());
}

void StatusListView::placeOptions()
{
    if (!m_options)
        return;
    // The button is pinned to the body's bottom-right corner, e.g. a 400 × 600 body puts it at
    // (400 − 56 − 16, 600 − 56 − 16) = (328, 528). raise keeps it above the lists it floats over.
    m_options->move(m_body->width() - kOptionsSize - kOptionsMargin, m_body->height() - kOptionsSize - kOptionsMargin);
    m_options->raise();
}

bool StatusListView::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the body are acted on. The base result is returned, so no event is consumed.
    if (watched == m_body && event->type() == QEvent::Resize)
        placeOptions();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin
