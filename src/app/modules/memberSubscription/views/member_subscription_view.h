#pragma once

#include "app/lockedFiles/members/member_list_page.h"

namespace ferrowin::memberSubscription {

class MemberSubscriptionController;

// One member's subscriptions page: only the skeleton until the page has read its
// arguments, then the back arrow and the title over the list, with the floating "Add
// New" button, drawn as a placeholder while the list loads.
class MemberSubscriptionView : public MemberListPage {
    Q_OBJECT
public:
    explicit MemberSubscriptionView(MemberSubscriptionController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberSubscription
