/*
 * Builds the shell's right-hand drawer as two panels in a stacked layout, a scrolling profile
 * panel and a notification panel, and picks one from the controller's end-drawer mode and tab
 * count. choosePanel runs at construction, on each show and on each change of either observable,
 * and choosing the profile refills it from staffInfo every time. The notification panel switches
 * between a skeleton and an empty view following isLoadingSideBarTab1, and its one tab refetches
 * its data on click. The helpers at the top build the profile text lines, the shadows and the
 * boxed option rows.
 */
#include "app/modules/dashboard/widgets/right_main_drawer.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/dashboard/controllers/dashboard_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/fit_text_label.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace ferrowin::dashboard {
namespace {

namespace icons = theme::icons;

// Used for both the photo and the initials avatar, and the avatar's place is sized from it, so
// either fits the same square.
constexpr int kAvatarSize = 80;

ui::FitTextLabel *profileLine(const QString &name, int size, bool bold, QWidget *parent)
{
    // Lines start empty; fillProfile sets their text each time the profile is chosen.
    auto *line = new ui::FitTextLabel(QString(), size, 12, parent);
    line->setObjectName(name);
    QFont font = line->font();
    font.setBold(bold);
    // Lines that are not bold get medium weight rather than the font's default weight.
    if (!bold)
        font.setWeight(QFont::Medium);
    line->setFont(font);
    return line;
}

void addShadow(QWidget *widget)
{
    // The effect is parented to the widget, so it goes away with it: an 8-pixel blur shifted 2
    // pixels down, black at alpha 60 out of 255.
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    widget->setGraphicsEffect(shadow);
}

// A box of the profile panel: a tertiary button around one option row.
QPushButton *actionBox(const QString &name, const ui::Glyph &icon, const QString &text, QWidget *parent)
{
    auto *box = new QPushButton(parent);
    box->setObjectName(name);
    box->setAccessibleName(text);
    box->setProperty("themeRole", QStringLiteral("drawerAction"));
    box->setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    // A push button sizes itself by a text of its own, which this one lacks: the row it
    // holds sets its least size.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The row ignores the mouse, so presses anywhere on it reach this button.
    layout->addWidget(rightMenuOption(icon, text, box));
    addShadow(box);
    ui::presentAsPressable(box);
    return box;
}

}  // namespace

QWidget *rightMenuOption(const ui::Glyph &icon, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // Clicks pass through the row and its children to whatever button holds it.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *title = new ui::FitTextLabel(text, 18, 8, row);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(10);
    layout->addWidget(rowGlyph(icon, 22, QString(), row));
    // The title takes all spare width, which pushes the chevron to the right edge.
    layout->addWidget(title, 1);
    layout->addWidget(rowGlyph(icons::chevronRight(), 22, QString(), row));
    return row;
}

RightSideBarMain::RightSideBarMain(DashboardController &dashboard, QWidget *parent)
    : QWidget(parent), m_dashboard(dashboard), m_panels(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("rightSideBarMain"));
    setAccessibleName(QStringLiteral("Right Side Bar"));
    setMaximumWidth(kMaxWidth);
    // The profile is added first, so it is the current panel until choosePanel runs below.
    m_profile = profilePanel();
    m_notifications = notificationPanel();
    m_panels->addWidget(m_profile);
    m_panels->addWidget(m_notifications);
    // Mode and tab count both feed showsNotifications, so a change in either reselects the panel.
    connect(&dashboard.endDrawerMode, &state::ObservableBase::changed, this, [this] { choosePanel(); });
    connect(&dashboard.sideBarTotalTabs, &state::ObservableBase::changed, this, [this] { choosePanel(); });
    connect(&dashboard.isLoadingSideBarTab1, &state::ObservableBase::changed, this,
            [this] { showNotificationState(); });
    connect(&dashboard.sideBarTab1Title, &state::ObservableBase::changed, this, [this] {
        // The caption and the tab's accessible name follow every later title change;
        // notificationPanel set their first values.
        m_tabCaption->setText(m_dashboard.sideBarTab1Title.get());
        // The tab is named by what it shows.
        m_tabCaption->parentWidget()->setAccessibleName(m_dashboard.sideBarTab1Title.get());
    });
    choosePanel();
}

bool RightSideBarMain::showsNotifications() const
{
    // Both must hold: notify mode with zero tabs still shows the profile, as does any other mode.
    return m_dashboard.endDrawerMode.get() == DashboardController::kNotifyMode
           && m_dashboard.sideBarTotalTabs.get() > 0;
}

void RightSideBarMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Choosing again on each show refreshes the profile, which changes to staffInfo alone do not
    // trigger.
    choosePanel();
}

void RightSideBarMain::choosePanel()
{
    if (showsNotifications()) {
        m_panels->setCurrentWidget(m_notifications);
        // The skeleton or empty view is refreshed on entry, so it matches the loading flag as it
        // is now.
        showNotificationState();
    } else {
        // The profile is filled before it becomes current, so stale values are never shown.
        fillProfile();
        m_panels->setCurrentWidget(m_profile);
    }
}

QWidget *RightSideBarMain::profilePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("profilePanel"));
    panel->setProperty("themeRole", QStringLiteral("profilePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addSpacing(6);

    auto *card = new QFrame(panel);
    // No shadow: the card has no face of its own, so one would fall on its lines and blur them.
    card->setObjectName(QStringLiteral("profileCard"));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(8, 8, 8, 8);
    cardRow->setSpacing(10);
    m_avatarPlace = new QWidget(card);
    m_avatarPlace->setObjectName(QStringLiteral("profileAvatarPlace"));
    // The place keeps a fixed square so swapping between photo and initials never moves the text
    // beside it.
    m_avatarPlace->setFixedSize(MyTextAvatar::sideFor(kAvatarSize), MyTextAvatar::sideFor(kAvatarSize));
    auto *avatarLayout = new QVBoxLayout(m_avatarPlace);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    cardRow->addWidget(m_avatarPlace, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    m_name = profileLine(QStringLiteral("profileName"), 18, true, card);
    m_contact = profileLine(QStringLiteral("profileContact"), 16, false, card);
    m_accessName = profileLine(QStringLiteral("profileAccessName"), 16, false, card);
    // Equal stretches above and below centre the three lines vertically against the avatar.
    texts->addStretch(1);
    for (ui::FitTextLabel *line : {m_name, m_contact, m_accessName})
        texts->addWidget(line);
    texts->addStretch(1);
    cardRow->addLayout(texts, 1);
    column->addWidget(card);
    column->addSpacing(16);

    QPushButton *change =
        actionBox(QStringLiteral("changePasswordBox"), icons::key(), QStringLiteral("Change Password"), panel);
    connect(change, &QPushButton::clicked, this, [this] { openChangePassword(); });
    column->addWidget(change);
    column->addSpacing(5);
    QPushButton *logout = actionBox(QStringLiteral("logoutBox"), icons::logout(), QStringLiteral("Logout"), panel);
    // The logout runs as a spawned task, so the click returns at once.
    connect(logout, &QPushButton::clicked, this, [] { async::spawn(serverLogoutAction(QStringLiteral("right"))); });
    column->addWidget(logout);
    column->addSpacing(10);

    m_version = new QLabel(panel);
    m_version->setObjectName(QStringLiteral("installedVersion"));
    m_version->setTextFormat(Qt::PlainText);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setProperty("themeRole", QStringLiteral("primary"));
    QFont small = m_version->font();
    small.setPixelSize(12);
    m_version->setFont(small);
    column->addWidget(m_version);
    column->addStretch(1);

    // The scroll area, not the panel, is returned and becomes m_profile; setWidget hands it the
    // panel, widgetResizable stretches the panel to the viewport width and the horizontal bar
    // stays off.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("profileScroll"));
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// Only the name, the contact and the access level's name: the record's password and
// the token have no place here.
void RightSideBarMain::fillProfile()
{
    const auto &staff = m_dashboard.staffInfo();
    // Without a staff record every line is empty and the avatar falls back to initials of an empty
    // name.
    const QString name = staff ? staff->staffName() : QString();
    m_name->setText(name);
    m_contact->setText(staff ? staff->staffContact() : QString());
    m_accessName->setText(staff ? staff->accessLevel().accessName() : QString());
    // The label reads "v" followed by the installed version, and its accessible name repeats the
    // visible text.
    m_version->setText(QStringLiteral("v") + m_dashboard.installedVersion());
    m_version->setAccessibleName(m_version->text());

    // Only the place's own children, meaning the previous avatar, are deleted; the place's layout
    // is kept and takes the new one below.
    qDeleteAll(m_avatarPlace->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    QWidget *avatar = nullptr;
    const QString image = staff ? staff->profileImage() : QString();
    if (!image.isEmpty()) {
        try {
            // A throw from either call leaves avatar null, which sends it to the initials branch.
            avatar = new MyThumbnail(prepareMediaPath(kProfilePictureFolder, image), kAvatarSize, m_avatarPlace);
        } catch (const std::exception &) {
            // Without a readable sign-in there is no media address; the initials stand in.
        }
    }
    if (!avatar)
        avatar = new MyTextAvatar(name, ui::InitialsAvatar::Shape::Circle, kAvatarSize, m_avatarPlace);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    avatar->setAccessibleName(name);
    m_avatarPlace->layout()->addWidget(avatar);
}

void RightSideBarMain::openChangePassword()
{
    // The drawer is closed before the sheet opens.
    m_dashboard.closeOpenDrawer();
    // The role is given before the sheet is shown, so that its texts are styled in it.
    ui::BottomSheet::open(window(), new ChangePassword, [](ui::BottomSheet &sheet) {
        sheet.setProperty("themeRole", QStringLiteral("tertiarySheet"));
    });
}

QWidget *RightSideBarMain::notificationPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("notificationPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("themeRole", QStringLiteral("profilePanel"));
    auto *tab = new QPushButton(panel);
    tab->setObjectName(QStringLiteral("notificationTab"));
    // Both the tab's accessible name and its caption start from the current title.
    tab->setAccessibleName(m_dashboard.sideBarTab1Title.get());
    tab->setFlat(true);
    m_tabCaption = new ui::FitTextLabel(m_dashboard.sideBarTab1Title.get(), 16, 8, tab);
    m_tabCaption->setAlignment(Qt::AlignCenter);
    m_tabCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_tabCaption->font();
    bold.setBold(true);  // the one tab is always the selected one
    m_tabCaption->setFont(bold);
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(8, 6, 8, 6);
    tabLayout->addWidget(m_tabCaption);
    // The caption sits inside the button with 6-pixel top and bottom margins, and the tab keeps a
    // height of at least 44 pixels.
    tab->setMinimumHeight(44);
    // The fetch runs as a spawned task; the loading flag it changes drives showNotificationState
    // through the connection in the constructor.
    connect(tab, &QPushButton::clicked, this, [this] { async::spawn(m_dashboard.fetchDataSideBarTab1()); });

    auto *states = new QWidget(panel);
    m_notificationStates = new QStackedLayout(states);
    // Skeleton and empty view share one stacked layout; showNotificationState picks between them
    // by widget.
    m_loadingState = buildSkeletonLoader();
    m_loadingState->setObjectName(QStringLiteral("notificationSkeleton"));
    m_emptyState = new EmptyFailureNoInternetView(QStringLiteral("Content unavailable"),
                                                  QStringLiteral("Content not found"), kEmptyContentAnimation);
    m_emptyState->setObjectName(QStringLiteral("notificationEmpty"));
    m_notificationStates->addWidget(m_loadingState);
    m_notificationStates->addWidget(m_emptyState);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tab);
    // The states area takes all height below the tab.
    column->addWidget(states, 1);
    return panel;
}

// Nothing fills the panel's rows, so after loading it is the empty view.
void RightSideBarMain::showNotificationState()
{
    // While the tab loads the skeleton shows; at any other time the empty view does.
    m_notificationStates->setCurrentWidget(m_dashboard.isLoadingSideBarTab1.get() ? m_loadingState : m_emptyState);
}

}  // namespace ferrowin::dashboard
