#pragma once

#include "platform/ui/glyph.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace ferrowin::ui {
class FitTextLabel;
}

namespace ferrowin::dashboard {

class DashboardController;

// One row of the drawer's boxes: the icon, the text fitted to one line, and a chevron at
// the end, all in the box's text colour.
QWidget *rightMenuOption(const ui::Glyph &icon, const QString &text, QWidget *parent);

// The shell's right-hand drawer. The settings button opens it on the signed-in staff
// member's profile with "Change Password", "Logout" and the installed version; the
// notification button on the notification panel, which nothing fills.
class RightSideBarMain : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 280;

    explicit RightSideBarMain(DashboardController &dashboard, QWidget *parent = nullptr);

    bool showsNotifications() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The panel follows the mode of the last opening; the profile is read afresh.
    void choosePanel();
    QWidget *profilePanel();
    QWidget *notificationPanel();
    void fillProfile();
    void showNotificationState();
    void openChangePassword();

    DashboardController &m_dashboard;
    QStackedLayout *m_panels;
    QWidget *m_profile;
    QWidget *m_notifications;
    QWidget *m_avatarPlace;
    ui::FitTextLabel *m_name;
    ui::FitTextLabel *m_contact;
    ui::FitTextLabel *m_accessName;
    QLabel *m_version;
    QStackedLayout *m_notificationStates;
    QWidget *m_loadingState;
    QWidget *m_emptyState;
    ui::FitTextLabel *m_tabCaption;
};

}  // namespace ferrowin::dashboard
