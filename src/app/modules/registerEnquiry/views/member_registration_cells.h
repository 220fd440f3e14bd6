#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/forms/form_helpers.h"

#include <optional>
#include <vector>

class QObject;

namespace ferrowin {
class MemberListController;
}

namespace ferrowin::ui {
class GridCell;
}

namespace ferrowin::registerEnquiry {

class MemberRegistrationForm;

// The cards of the registration form for the tab (0 members, 1 enquiries): a new record
// without stored, an edited one with it; package is the enquiry's chosen package item.
// The fields tell the form of the contact, the date of birth and the occupation box.
std::vector<ui::GridCell *> memberRegistrationCells(MemberRegistrationForm &form, MemberListController &list,
                                                    const QObject *listObject, int tab,
                                                    const std::optional<models::member_info::MemberInfo> &stored,
                                                    const std::optional<SearchableDropDown> &package);

}  // namespace ferrowin::registerEnquiry
