#pragma once

#include "schema.h"

namespace standin {

struct Call;

// The record actions of an access level ("activityControls"); a member that is absent allows.
enum class Right { Add, Edit, Delete };

// Refuses with "Limited Access!" when the signed-in staff member's level switches the right off.
void requireRight(const Call &call, Right right);

// Refuses with "Limited Access!" unless the signed-in staff member's level is the administrator
// level (status 2).
void requireAdministrator(const Call &call);

// Whether a write gives a staff login its access level, password or sign-ins, or changes a
// level's rights or status: only the administrator level may, whatever else the caller's level
// allows and whatever flags the request carries.
bool assignsAccess(const std::string &collection, const Json &data, bool inserting);

// The right that an update of a collection asks for: deleting (status 0 or "isDelete"), editing,
// or none for the changes that every staff member may make (the business settings, marking a
// member in-active or interested again).
std::optional<Right> rightForUpdate(const std::string &collection, const Json &body, const Json &data);

} // namespace standin
