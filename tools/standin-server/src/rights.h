#pragma once

#include "schema.h"

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

class Club;
struct Call;

// The record actions of an access level ("activityControls"); a member that is absent allows.
enum class Right { Add, Edit, Delete };

// Refuses with "Limited Access!" when the signed-in staff member's level switches the right off.
void requireRight(const Call &call, Right right);

// The right that an update asks for: deleting ("isDelete", or a status that the update sets to
// 0, given as it will be stored, so that "00", " 0" or "0e0" delete as 0 does), editing, or none
// for the changes that every staff member may make (the business settings, which their page
// guards instead, and marking a member in-active or interested again).
std::optional<Right> rightForUpdate(const std::string &collection, const Json &body, const Json &data,
                                    std::optional<std::int64_t> statusSet);

// The checks beyond the record rights for a write of the business record or of the
// administration collections, decided on the stored document (`before`, null for a new one)
// and the document as the write would store it (`after`):
// - The business record needs the settings page, logins and levels the login-controls page
//   (and its menu group), as the client's menu shows them.
// - Nobody changes a login or a level that holds a right the caller's level lacks.
// - Only the administrator level adds logins, gives a login another level, brings a deleted
//   login back, sets another login's password or ends its sign-ins ("loginToken"), and sets a
//   level's rights or status.
// - Only the owner (the club's first login) changes the owner's login, and nobody deletes it
//   or takes the administrator level from it.
// - No write leaves the club without a live login of a live administrator level.
void requireWriteAccess(const Call &call, const std::string &collection, const Json *before, const Json &after,
                        const Json &data);

// The one record of an administration collection that a login without the login-controls page
// may read: its own login, or its own level. None: it may read them all (or the collection is
// not one of them).
std::optional<std::string> onlyReadable(const Call &call, const std::string &collection);

}  // namespace standin
