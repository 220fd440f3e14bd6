/*
 * Builds the side menu: a scrolling column of entries from the controller's sideMenuItems, where
 * an entry with children becomes a foldable group, followed by a speed-test button and a tool bar
 * with reload, support call, theme dial and logout. The column is rebuilt at construction and
 * again each time isLoadingData turns false. Every entry row watches selectedSideKey and restyles
 * itself through a "selected" property. A click on a row that has a route selects it, navigates
 * under the dashboard route, selects main tab 0 and, below desktop width, closes the drawer.
 */
#include "app/modules/dashboard/widgets/side_bar_options_list.h"

#include "app/lockedFiles/export/url_helper.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/dashboard/controllers/dashboard_controller.h"
#include "app/routes/app_routes.h"
#include "app/settings/build_settings.h"
#include "app/theme/app_responsive.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/speed_dial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::dashboard {
namespace {

namespace icons = theme::icons;

// Title size passed to the entries' fitted labels and used as the group headers' pixel size.
constexpr int kTitleSize = 16;
constexpr int kSmallestTitle = 8;
constexpr int kIconSize = 22;
constexpr int kToolIconSize = 22;
// Four tools share a bar that is 160 pixels wide at the narrowest docked width.
constexpr int kThemeIconSize = 50;

// Style sheets only re-read dynamic properties on polish, so the widget and all its descendants
// (findChildren is recursive) are unpolished and polished again; that way rules keyed on
// "selected" reach the title and icon as well.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        child->style()->unpolish(child);
        child->style()->polish(child);
    }
    widget->update();
}

QToolButton *toolButton(const QString &name, const QString &label, const ui::Glyph &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setText(icon.text());
    // The glyph is drawn as text in its icon font at the tool icon size.
    button->setFont(icon.font(kToolIconSize));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

LeftMenuOption::LeftMenuOption(const ConnectedScreen &entry, const DashboardController &dashboard, QWidget *parent)
    : QPushButton(parent),
      m_entry(entry),
      m_dashboard(dashboard),
      m_title(new ui::FitTextLabel(entry.title, kTitleSize, kSmallestTitle, this))
{
    // The object name carries the entry's id, so an id of "reports" gives "sideMenuEntry_reports".
    setObjectName(QStringLiteral("sideMenuEntry_") + entry.id);
    setAccessibleName(entry.title);
    setToolTip(entry.title);
    setCursor(Qt::PointingHandCursor);
    // The title ignores the mouse, so clicks on it reach the button.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(rowGlyph(entry.icon, kIconSize, QString(), this));
    row->addWidget(m_title, 1);
    setMinimumHeight(40);
    // Each row listens on its own and checks right away, so a row made after a selection already
    // shows it.
    connect(&dashboard.selectedSideKey(), &state::ObservableBase::changed, this, [this] { follow(); });
    follow();
}

bool LeftMenuOption::isSelected() const
{
    // Plain id equality: two entries sharing an id are selected together.
    return m_dashboard.selectedSideKey().get() == m_entry.id;
}

void LeftMenuOption::follow()
{
    const bool selected = isSelected();
    // Only a real change restyles: when the key moves from entry A to B, only A's and B's rows
    // repolish. The first call always sets it, since the property is still invalid then.
    if (property("selected").toBool() == selected && property("selected").isValid())
        return;
    setProperty("selected", selected);
    repolish(this);
}

SideBarOptionsList::SideBarOptionsList(DashboardController &dashboard, QWidget *parent)
    : QWidget(parent),
      m_dashboard(dashboard),
      m_shell(dashboard),
      m_entries(new QWidget),
      m_entryColumn(new QVBoxLayout(m_entries)),
      m_speedTest(new QPushButton(this)),
      m_speedText(new ui::FitTextLabel(QString(), 14, kSmallestTitle, m_speedTest))
{
    setObjectName(QStringLiteral("sideBarOptionsList"));
    setAccessibleName(QStringLiteral("Side Menu"));
    setProperty("themeRole", QStringLiteral("sideMenu"));
    setAttribute(Qt::WA_StyledBackground);
    setMaximumWidth(kMaxWidth);

    m_entries->setObjectName(QStringLiteral("sideMenuEntries"));
    m_entries->setAttribute(Qt::WA_StyledBackground);
    m_entries->setProperty("themeRole", QStringLiteral("sideMenu"));
    m_entryColumn->setContentsMargins(4, 0, 4, 0);
    m_entryColumn->setSpacing(2);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sideMenuScroll"));
    scroll->setWidget(m_entries);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the viewport not filling its background, the side menu's styled background shows
    // through behind the entries.
    scroll->viewport()->setAutoFillBackground(false);

    m_speedTest->setObjectName(QStringLiteral("speedTestButton"));
    m_speedTest->setProperty("themeRole", QStringLiteral("speedTest"));
    m_speedText->setAlignment(Qt::AlignCenter);
    m_speedText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *speedLayout = new QHBoxLayout(m_speedTest);
    speedLayout->setContentsMargins(8, 4, 8, 4);
    speedLayout->addWidget(m_speedText);
    m_speedTest->setMinimumHeight(36);
    const auto showSpeed = [this] {
        // The value is shown as it comes, with " Mbps" after it; "42.5" becomes "42.5 Mbps".
        const QString text = m_dashboard.downloadSpeed().get() + QStringLiteral(" Mbps");
        m_speedText->setText(text);
        // Named by what a press does; the figure it shows is said after the name.
        m_speedTest->setAccessibleName(QStringLiteral("Test Internet Speed"));
        m_speedTest->setAccessibleDescription(text);
    };
    connect(&dashboard.downloadSpeed(), &state::ObservableBase::changed, this, showSpeed);
    showSpeed();
    connect(m_speedTest, &QPushButton::clicked, this, [this] { m_dashboard.startSpeedTest(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    // The button keeps its own width, centred under the list.
    column->addWidget(m_speedTest, 0, Qt::AlignHCenter);
    column->addSpacing(5);
    column->addWidget(toolBar());

    connect(&dashboard.isLoadingData(), &state::ObservableBase::changed, this, [this] {
        // Only the end of a load rebuilds; the start of one leaves the old rows in place.
        if (!m_dashboard.isLoadingData().get())
            rebuild();
    });
    rebuild();
}

QList<LeftMenuOption *> SideBarOptionsList::options() const
{
    return m_entries->findChildren<LeftMenuOption *>();
}

void SideBarOptionsList::rebuild()
{
    // Every item is taken out, the old stretch included; its widget() is null and deleting null
    // does nothing. A deleted group section takes its header and rows with it.
    while (QLayoutItem *item = m_entryColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ConnectedScreen &entry : m_dashboard.sideMenuItems())
        m_entryColumn->addWidget(entry.children.isEmpty() ? option(entry, m_entries) : group(entry));
    // The trailing stretch keeps the rows packed at the top.
    m_entryColumn->addStretch(1);
}

LeftMenuOption *SideBarOptionsList::option(const ConnectedScreen &entry, QWidget *parent)
{
    auto *row = new LeftMenuOption(entry, m_dashboard, parent);
    // The row's entry is read when it is clicked, through the captured row pointer.
    connect(row, &QPushButton::clicked, this, [this, row] { openEntry(row->entry()); });
    return row;
}

// The group's rows under a header that folds them away; it starts unfolded.
QWidget *SideBarOptionsList::group(const ConnectedScreen &entry)
{
    auto *section = new QWidget(m_entries);
    section->setObjectName(QStringLiteral("sideMenuGroup_") + entry.id);
    auto *header = new QPushButton(section);
    header->setObjectName(QStringLiteral("sideMenuGroupHeader_") + entry.id);
    header->setAccessibleName(entry.title);
    header->setFlat(true);
    header->setCheckable(true);
    // Checked means unfolded; the toggled handler is connected below, so this initial state never
    // fires it, and the visible body with expandLess already matches it.
    header->setChecked(true);
    ui::presentAsPressable(header);
    // This local style sheet keeps the header free of borders and background.
    header->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *title = new QLabel(entry.title, header);
    title->setTextFormat(Qt::PlainText);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont titleFont = title->font();
    titleFont.setPixelSize(kTitleSize);
    title->setFont(titleFont);
    QLabel *arrow = rowGlyph(icons::expandLess(), kIconSize, QString(), header);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 6, 8, 6);
    headerRow->setSpacing(10);
    headerRow->addWidget(rowGlyph(entry.icon, kIconSize, QString(), header));
    headerRow->addWidget(title, 1);
    headerRow->addWidget(arrow);
    header->setMinimumHeight(36);

    auto *body = new QWidget(section);
    body->setObjectName(QStringLiteral("sideMenuGroupBody_") + entry.id);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(8, 0, 0, 0);
    rows->setSpacing(2);
    for (const ConnectedScreen &child : entry.children)
        rows->addWidget(option(child, body));
    // Bound to section, so the connection ends when the section is deleted on a rebuild.
    connect(header, &QPushButton::toggled, section, [body, arrow](bool expanded) {
        body->setVisible(expanded);
        arrow->setText((expanded ? icons::expandLess() : icons::expandMore()).text());
    });

    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(header);
    column->addWidget(body);
    return section;
}

void SideBarOptionsList::openEntry(const ConnectedScreen &entry)
{
    // An entry without a route does nothing: no selection, no navigation, no drawer change.
    if (!entry.route)
        return;
    m_dashboard.selectSideEntry(entry.id);
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(Routes::DASHBOARD + *entry.route);
    m_shell.selectMainTab(0);
    // On desktop the side menu is docked, so it stays; on narrower widths the drawer is closed
    // after navigating.
    if (!AppResponsiveWidget::isDesktop(window()->width()))
        m_shell.closeOpenDrawer();
}

QWidget *SideBarOptionsList::toolBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("sideMenuToolBar"));
    bar->setProperty("themeRole", QStringLiteral("sideMenuBar"));
    bar->setAttribute(Qt::WA_StyledBackground);

    QToolButton *reload =
        toolButton(QStringLiteral("reloadButton"), QStringLiteral("Reload Application"), icons::reload(), bar);
    connect(reload, &QToolButton::clicked, this, [] { async::spawn(confirmReloadApplication()); });

    QToolButton *support =
        toolButton(QStringLiteral("supportCallButton"), QStringLiteral("Call Support"), icons::supportAgent(), bar);
    // Without a support line in the settings there is nobody to call.
    support->setEnabled(UrlHelper::telephoneAddress(settings::supportPhoneNumber()).has_value());
    connect(support, &QToolButton::clicked, this,
            [] { async::spawn(UrlHelper::makePhoneCall(settings::supportPhoneNumber())); });

    std::vector<ui::SpeedDial::Action> themes;
    const QString themeNames[] = {QStringLiteral("Theme 1 (L)"), QStringLiteral("Theme 2 (D)"),
                                  QStringLiteral("Theme 3 (L)"), QStringLiteral("Theme 4 (D)")};
    // The four entries pass indices 0 to 3 to changeThemeMode, in the order of the names above.
    for (int index = 0; index < 4; ++index)
        themes.push_back({themeNames[index], [index] { ThemeService::changeThemeMode(index); }});
    m_themeDial = new ui::SpeedDial(icons::palette(), icons::close(), kThemeIconSize, std::move(themes), bar);
    m_themeDial->setObjectName(QStringLiteral("themeListButton"));
    m_themeDial->setAccessibleName(QStringLiteral("Change Theme"));
    m_themeDial->setToolTip(QStringLiteral("Options"));

    QToolButton *signOut =
        toolButton(QStringLiteral("sideSignOutButton"), QStringLiteral("Logout"), icons::login(), bar);
    connect(signOut, &QToolButton::clicked, this, [] { async::spawn(serverLogoutAction(QStringLiteral("left"))); });

    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // A stretch before each control and one after the last spread the four controls evenly across
    // the bar.
    for (QWidget *control : std::initializer_list<QWidget *>{reload, support, m_themeDial, signOut}) {
        row->addStretch(1);
        row->addWidget(control);
    }
    row->addStretch(1);
    return bar;
}

}  // namespace ferrowin::dashboard
