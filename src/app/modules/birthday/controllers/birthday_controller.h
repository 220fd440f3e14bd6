#pragma once

#include "app/dynamicFiles/status_list_view.h"

namespace ferrowin::birthday {

// The members whose birthday (tab 1) or wedding anniversary (tab 2) is today. Its reload
// resets both tabs, so that a sub-page's save after both lists were complete still
// brings them up to date.
StatusListScreen birthdayScreen();
using BirthdayController = StatusScreenController<MemberListController, birthdayScreen>;

}  // namespace ferrowin::birthday
