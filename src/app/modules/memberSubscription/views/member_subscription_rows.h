#pragma once

#include "app/dataModels/member_subscription.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace ferrowin::ui {
class FitTextLabel;
}

namespace ferrowin::memberSubscription {

class MemberSubscriptionController;

// A subscription as a card: its from and till dates in boxes of its state's colour, its
// amounts between them, the state and "Modify" below, and over the top edge the days
// left and "Print".
class MemberSubscriptionTab1Display : public QWidget {
    Q_OBJECT
public:
    MemberSubscriptionTab1Display(MemberSubscriptionController &controller,
                                  const models::member_subscription::MemberSubscription &subscription,
                                  QWidget *parent = nullptr);

    QLabel *badge() const { return m_badge; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *modifyButton() const { return m_modify; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePills();

    QFrame *m_card;
    ui::FitTextLabel *m_packageLine = nullptr;
    QLabel *m_badge;
    QPushButton *m_print;
    QPushButton *m_modify;
};

}  // namespace ferrowin::memberSubscription
