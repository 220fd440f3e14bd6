/*
 * Builds the two kinds of list row shown on this screen. A staff row shows the picture or
 * initials, the name, the access-level name and an edit button, plus the contact on a flat button
 * that starts a phone call. A level row shows text initials, the name and an Administrator or
 * Custom label. Only a level whose status is kCustomStatus also gets an options button, whose menu
 * opens the level-name form, the page-rights editor or the record-rights editor through the
 * controller. Both rows take their frame from listRowLayout and add their lines beneath it.
 */
#include "app/modules/loginControls/views/login_controls_rows.h"

#include "app/lockedFiles/export/url_helper.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/loginControls/controllers/login_controls_controller.h"
#include "app/stores/storage_helper.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::loginControls {
namespace {

// Side of the leading picture or initials in both rows.
constexpr int kAvatarSize = 40;
constexpr int kFactIconSize = 16;

// A small flat button with an icon before its text.
QPushButton *factButton(const QString &text, const ui::Glyph &icon, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    // The icon takes the scheme's primary colour, at kFactIconSize.
    ThemeService::setIcon(button, icon, kFactIconSize, &ui::ColorScheme::primary);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("border: none; padding: 2px 4px; text-align: left;"));
    // A fact shown, not an action: no Tab stop.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The stretch after the widget keeps it at its natural width against the left edge, instead of
// letting the layout widen it across the row.
QHBoxLayout *leftAligned(QWidget *widget)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(widget);
    line->addStretch(1);
    return line;
}

}  // namespace

LoginControlsTab1Display::LoginControlsTab1Display(LoginControlsController &controller,
                                                   const models::staff_info::StaffInfo &staff, QWidget *parent)
    : QWidget(parent)
{
    QWidget *leading =
        profilePictureOrInitials(kProfilePictureFolder, staff.profileImage(), staff.staffName(), kAvatarSize, this);
    ListTrailingIcon *edit = editRecordButton(controller, &controller, 0, staff.id(), this);
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("staffRow"), staff.staffName(), leading, edit);
    lines->addWidget(listRowTitle(staff.staffName(), this));
    lines->addWidget(listRowLine(staff.accessLevel().accessName(), QStringLiteral("rowAccessName"), this));
    // The contact is copied into the click handler, so the call uses the text shown even if staff
    // no longer exists when the button is pressed.
    const QString contact = staff.staffContact();
    QPushButton *call = factButton(contact, theme::icons::phone(), QStringLiteral("rowContact"), this);
    // Dialled as stored: the staff contact carries no dial code.
    connect(call, &QPushButton::clicked, this, [contact] { async::spawn(UrlHelper::makePhoneCall(contact)); });
    lines->addLayout(leftAligned(call));
}

LoginControlsTab2Display::LoginControlsTab2Display(LoginControlsController &controller,
                                                   const models::access_controls::AccessControls &level,
                                                   QWidget *parent)
    : QWidget(parent)
{
    // A status other than 1 or 2 gets neither the menu (the branch below) nor the Administrator
    // label, so it reads "Custom" without options.
    const bool isAdministrator = level.status() == LoginControlsController::kAdministratorStatus;
    if (level.status() == LoginControlsController::kCustomStatus) {
        m_options = materialIconButton(QStringLiteral("editOptionsButton"), QStringLiteral("Edit Options"),
                                       theme::icons::moreVert(), 24, this);
        m_options->setProperty("themeRole", QStringLiteral("primary"));
        // Opened 15 points to the left of the button and 30 below.
        m_menu = rowActionsMenu(m_options, QStringLiteral("editOptionsMenu"), QPoint(-15, 30));
        m_menu->setProperty("themeRole", QStringLiteral("tonalMenu"));
        // Held as a QPointer so that a menu action fired after the controller is gone does
        // nothing.
        const QPointer<LoginControlsController> owner(&controller);
        // The id is copied, so the actions do not depend on level outliving the row.
        const QString id = level.id();
        // Adds one action to m_menu with a 20-unit icon in the onSurface colour, and gives it the
        // name it can be found by.
        const auto entry = [this](const QString &name, const QString &text, const ui::Glyph &icon) {
            QAction *action = m_menu->addAction(text);
            ThemeService::setIcon(action, icon, 20, &ui::ColorScheme::onSurface);
            action->setObjectName(name);
            return action;
        };
        connect(entry(QStringLiteral("editLevelAction"), QStringLiteral("Edit"), theme::icons::edit()),
                &QAction::triggered, this, [owner, id] {
                    // 1 is the index that selectedTab holds while the levels tab shows, the same
                    // index the Add New button passes for that tab.
                    if (owner)
                        prepareInputForm(*owner, FormMode::Edit, 1, id);
                });
        connect(entry(QStringLiteral("pageAccessAction"), QStringLiteral("Page Access"), theme::icons::folderOpen()),
                &QAction::triggered, this, [owner, id] {
                    if (owner)
                        owner->initControlsForm(id, LoginControlsController::kPageControlsMode);
                });
        connect(entry(QStringLiteral("activityAccessAction"), QStringLiteral("Activity Access"),
                      theme::icons::visibility()),
                &QAction::triggered, this, [owner, id] {
                    if (owner)
                        owner->initControlsForm(id, LoginControlsController::kActivityControlsMode);
                });
    }
    // m_options is still null unless the level is custom, so other levels get a row with no
    // trailing control.
    QVBoxLayout *lines = listRowLayout(
        this, QStringLiteral("accessLevelRow"), level.accessName(),
        new MyTextAvatar(level.accessName(), ui::InitialsAvatar::Shape::Rectangle, kAvatarSize, this), m_options);
    lines->addWidget(listRowTitle(level.accessName(), this));
    // Label and icon both follow isAdministrator, so only status 2 shows "Administrator".
    lines->addLayout(leftAligned(factButton(
        isAdministrator ? QStringLiteral("Administrator") : QStringLiteral("Custom"),
        isAdministrator ? theme::icons::adminPanel() : theme::icons::tune(), QStringLiteral("rowLevelKind"), this)));
}

}  // namespace ferrowin::loginControls
