#pragma once

#include "app/lockedFiles/members/member_list_page.h"

namespace ferrowin::memberMeasurements {

class MemberMeasurementsController;

// The member's measurements: the skeleton until the route's arguments are read, then the
// list of entries under the back arrow and the title, with "Add New".
class MemberMeasurementsView : public MemberListPage {
    Q_OBJECT
public:
    explicit MemberMeasurementsView(MemberMeasurementsController &controller, QWidget *parent = nullptr);
};

}  // namespace ferrowin::memberMeasurements
