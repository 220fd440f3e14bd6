#include "rights.h"

#include "api.h"
#include "api_error.h"
#include "json_util.h"

#include <initializer_list>

namespace standin {

void requireRight(const Call &call, Right right)
{
    if (!call.staff || !call.club)
        throw ApiError(401, "Invalid Token");
    const Json *level = call.club->findById("AccessLevel", textOf(*call.staff, "accessLevel"));
    if (!level)
        refuse("Limited Access!");
    const char *key = right == Right::Add ? "add_data" : right == Right::Edit ? "edit_data" : "delete_data";
    const Json &controls = memberOf(*level, "activityControls");
    const Json &allowed = memberOf(controls, key);
    if (!allowed.is_null() && allowed != true)
        refuse("Limited Access!");
}

void requireAdministrator(const Call &call)
{
    if (!call.staff || !call.club)
        throw ApiError(401, "Invalid Token");
    const Json *level = call.club->findById("AccessLevel", textOf(*call.staff, "accessLevel"));
    if (!level || integerOf(*level, "status") != 2)
        refuse("Limited Access!");
}

bool assignsAccess(const std::string &collection, const Json &data, bool inserting)
{
    if (!data.is_object())
        return false;
    const auto carriesAny = [&data](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            if (data.contains(key))
                return true;
        return false;
    };
    // Another login's password or sign-ins are as good as its level: whoever sets them can sign
    // in with it, or lock its owner out.
    if (collection == "AdminStaff")
        return inserting || carriesAny({"accessLevel", "staffPassword", "loginToken"});
    // A level's status makes it the administrator level (2) or takes it away (0).
    if (collection == "AccessLevel")
        return carriesAny({"pageControls", "activityControls", "status"});
    return false;
}

std::optional<Right> rightForUpdate(const std::string &collection, const Json &body, const Json &data)
{
    const Json &status = memberOf(data, "status");
    if (flagOf(body, "isDelete") || status == 0 || status == "0")
        return Right::Delete;
    if (collection == "BusinessInfo")
        return std::nullopt;
    if (collection == "MemberInfo" && data.is_object() && data.size() == 1 && data.contains("isNotInterested"))
        return std::nullopt;
    return Right::Edit;
}

} // namespace standin
