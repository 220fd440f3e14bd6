#pragma once

#include "app/lockedFiles/members/member_list_page.h"

namespace ferrowin::memberMedia {

class MemberMediaController;

// The member's photos and documents: the skeleton until the route's arguments are read,
// then the list of entries under the back arrow and the title, with "Add New".
class MemberMediaView : public MemberListPage {
    Q_OBJECT
public:
    explicit MemberMediaView(MemberMediaController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberMedia
