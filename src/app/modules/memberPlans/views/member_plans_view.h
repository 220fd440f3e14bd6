#pragma once

#include "app/lockedFiles/member_list_page.h"

namespace ferrowin::memberPlans {

class MemberPlansController;

// The member's plans of one kind: the skeleton until the route's arguments are read, then
// the list of plans under the back arrow and the title, with "Add New".
class MemberPlansView : public MemberListPage {
    Q_OBJECT
public:
    explicit MemberPlansView(MemberPlansController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberPlans
