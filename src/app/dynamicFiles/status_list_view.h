#pragma once

#include "app/dataModels/gym_packages.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/purpose.h"
#include "app/dynamicFiles/status_lists.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace ferrowin {

class BaseTabDisplayArea;
class ExpandedSubsTile;
class MemberListController;
class MyTabBar;

namespace ui {
class CircularProgress;
class Scaffold;
class SpeedDial;
}  // namespace ui

// A tab's row of a status list: the progress row at or past its last record, otherwise
// the member card of that tab's own record at the index. purposes and packages are the
// cached records of the application state, which outlive the rows.
QWidget *buildStatusRow(MemberListController &controller, const QList<models::purpose::Purpose> &purposes,
                        const QList<models::gym_packages::GymPackages> &packages, const StatusListScreen &screen,
                        int tab, QWidget *context, int index);

// A member of a status list: picture or initials, name, relation, purpose, age and the
// number of subscriptions, the call button and the registration number. Opened (a tap
// on the card or its arrow), it shows the subscription tile of its tab's kind. The cached
// purposes and packages are the application state's that the list was handed; the
// packages are read when the card is first opened.
class StatusMemberCard : public QWidget {
    Q_OBJECT
public:
    StatusMemberCard(std::shared_ptr<const models::member_and_subscriptions::MemberAndSubscriptions> member,
                     QString tileKind, QString parentBase, int parentTab, MemberListController *rootController,
                     const QList<models::purpose::Purpose> &purposes,
                     const QList<models::gym_packages::GymPackages> &packages, QWidget *parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The tile, once the card has been opened.
    ExpandedSubsTile *tile() const { return m_tile; }

    // The second subtitle line: " " + purpose + " | " + age + " Yrs | " + the count and
    // " Sub", with "s" from two subscriptions on.
    static QString purposeLine(const models::member_and_subscriptions::MemberAndSubscriptions &member,
                               const QList<models::purpose::Purpose> &purposes);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<const models::member_and_subscriptions::MemberAndSubscriptions> m_member;
    QString m_tileKind;
    QString m_parentBase;
    int m_parentTab;
    MemberListController *m_rootController;
    QPointer<QObject> m_rootAlive;
    const QList<models::gym_packages::GymPackages> &m_packages;
    QVBoxLayout *m_column;
    QToolButton *m_expand;
    ExpandedSubsTile *m_tile = nullptr;
};

// The frame of a membership status screen: the tab bar over the two searchable lists,
// which do not swipe, and what the screen adds (the filters drawer, the options menu).
class StatusListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOptionsSize = 56;
    static constexpr int kOptionsMargin = 16;

    // filters: the content of the "Filters" end drawer, opened by a filter button beside
    // tab 1's search; none for nullptr.
    template <class List>
    explicit StatusListView(StatusListController<List> &controller, QWidget *filters = nullptr,
                            QWidget *parent = nullptr)
        : StatusListView(controller, controller.scaffoldKey, controller.screen, controller.isSubmitting(), filters,
                         controller.screen.expiryCells
                             ? std::function<void()>([&controller] { controller.prepareExcel(); })
                             : std::function<void()>(),
                         parent)
    {}

    MemberListController &controller() const { return m_controller; }
    ui::Scaffold *scaffold() const { return m_scaffold; }
    MyTabBar *tabBar() const { return m_tabBar; }
    BaseTabDisplayArea *area(int tab) const { return tab == 0 ? m_tab1 : m_tab2; }
    // The "Options" menu's button; nullptr on the screens without it.
    ui::SpeedDial *optionsButton() const { return m_options; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // With downloadExcel, the "Options" floating menu: "Refresh" and "Download Excel".
    // submitting: set while a sheet is written.
    StatusListView(MemberListController &controller, ui::ScaffoldKey &scaffoldKey, const StatusListScreen &screen,
                   const state::Observable<bool> &submitting, QWidget *filters, std::function<void()> downloadExcel,
                   QWidget *parent);

    void showSelectedTab();
    void followOptions();
    void placeOptions();

    MemberListController &m_controller;
    const state::Observable<bool> &m_submitting;
    ui::Scaffold *m_scaffold;
    MyTabBar *m_tabBar;
    QWidget *m_body;
    QStackedWidget *m_tabs;
    BaseTabDisplayArea *m_tab1;
    BaseTabDisplayArea *m_tab2;
    ui::SpeedDial *m_options = nullptr;
    ui::CircularProgress *m_optionsBusy = nullptr;
};

}  // namespace ferrowin
