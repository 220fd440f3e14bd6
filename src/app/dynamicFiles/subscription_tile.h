#pragma once

#include "app/dataModels/gym_packages.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/member_info.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

class QToolButton;

namespace ferrowin {

class MemberListController;

// The state of one subscription of a status-list row, as its group and badge show it.
struct SubscriptionState {
    enum class Kind { Active, Upcoming, Freeze, Expired };
    Kind kind = Kind::Active;
    std::optional<int> dayBadge;  // the day count of the badge; none without one

    // Decided against today's local date: frozen first, then expired (the expiry day
    // passed), active (started today or earlier), otherwise upcoming.
    static SubscriptionState of(const models::member_and_subscriptions::Subscription &subscription);
    static QString name(Kind kind);
    static QColor color(Kind kind);
};

// The expanded part of a membership status-list row: the member's balance, the member
// sub-pages, the WhatsApp reminder and "Mark In-Active" where the list calls for them,
// above the member's subscriptions grouped by state.
class ExpandedSubsTile : public QWidget {
    Q_OBJECT
public:
    // The balance's background while the member owes money.
    static inline const QColor kOwedColor{205, 92, 92};

    // selectedType: "Active", "Expiring", "Expired", "In-Active", "New-Subscription" or
    // "clearDues"; parentBase: the list screen's route; parentTab: its tab when the row was
    // drawn; rootController: the list screen's controller, which the subscription and
    // ledger pages reload after a save; packages: the cached packages that name the
    // subscriptions' packages.
    ExpandedSubsTile(models::member_and_subscriptions::MemberAndSubscriptions member, QString selectedType,
                     QString parentBase, int parentTab, MemberListController *rootController,
                     const QList<models::gym_packages::GymPackages> &packages, QWidget *parent = nullptr);

    // Debits minus credits, brought to three decimals: a remainder of the floating-point
    // subtraction never counts as owed money.
    double balance() const { return m_balance; }
    QToolButton *balanceButton() const { return m_balanceButton; }

    // The body of the reminder: its kind, the balance, the contact, the name and, on the
    // expiring and expired lists, the first subscription's id.
    nlohmann::ordered_json reminderBody() const;

private:
    void openSubPage(const QString &segment, bool withRootController);
    QCoro::Task<> sendReminder();
    QCoro::Task<> markInActive();

    models::member_and_subscriptions::MemberAndSubscriptions m_member;
    QString m_selectedType;
    QString m_parentBase;
    int m_parentTab;
    MemberListController *m_rootController;
    // The controller goes with its screen; a row drawn after that has none to pass on.
    QPointer<QObject> m_rootAlive;
    double m_balance = 0;
    QToolButton *m_balanceButton = nullptr;
};

// A member's subscriptions in groups ("Active", "Upcoming", "Freeze", "Expired"), each
// with its package, its duration, its day badge and its "From" and "Till" boxes.
class ExpandedSubsTileChild : public QWidget {
    Q_OBJECT
public:
    ExpandedSubsTileChild(const QList<models::member_and_subscriptions::Subscription> &subscriptions,
                          const QList<models::gym_packages::GymPackages> &packages, QWidget *parent = nullptr);
};

}  // namespace ferrowin
