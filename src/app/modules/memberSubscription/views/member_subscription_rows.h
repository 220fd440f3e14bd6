#pragma once

#include "app/dataModels/member_subscription.h"
#include "app/lockedFiles/lists/pill_card.h"

namespace ferrowin::ui {
class FitTextLabel;
}

namespace ferrowin::memberSubscription {

class MemberSubscriptionController;

// A subscription as a card: its from and till dates in boxes of its state's colour, its
// amounts between them, the state and "Modify" below, and over the top edge the days
// left and "Print".
class MemberSubscriptionTab1Display : public pillCard::Row {
    Q_OBJECT
public:
    MemberSubscriptionTab1Display(MemberSubscriptionController &controller,
                                  const models::member_subscription::MemberSubscription &subscription,
                                  QWidget *parent = nullptr);

protected:
    void placePills() override;

private:
    ui::FitTextLabel *m_packageLine = nullptr;
};

}  // namespace ferrowin::memberSubscription
