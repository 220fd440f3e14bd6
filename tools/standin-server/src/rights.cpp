#include "rights.h"

#include "api.h"
#include "api_error.h"
#include "json_util.h"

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
    if (collection == "AdminStaff")
        return inserting || (data.is_object() && data.contains("accessLevel"));
    if (collection == "AccessLevel")
        return data.is_object() && (data.contains("pageControls") || data.contains("activityControls"));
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
