#include "rights.h"

#include "api.h"
#include "api_error.h"
#include "json_util.h"

#include <set>

namespace standin {
namespace {

constexpr const char *kLimited = "Limited Access!";
constexpr int kAdministratorLevel = 2;
constexpr const char *kAdministratorLevelStays = "The administrator level keeps its rights, pages, name and status";

// A key that a rights map lacks allows; any value but true refuses, as the client reads it.
bool allows(const Json &controls, const std::string &key)
{
    if (!controls.is_object())
        return true;
    const auto it = controls.find(key);
    return it == controls.end() || *it == true;
}

bool isLive(const Json &doc)
{
    return integerOf(doc, "status") != 0;
}

bool isAdministratorLevel(const Json *level)
{
    return level && integerOf(*level, "status") == kAdministratorLevel;
}

// The live level of a login; a deleted or missing level gives no rights at all.
const Json *levelOf(const Club &club, const Json &login)
{
    const Json *level = club.findById("AccessLevel", textOf(login, "accessLevel"));
    return level && isLive(*level) ? level : nullptr;
}

const Json *callerLevel(const Call &call)
{
    if (!call.staff || !call.club)
        throw ApiError(401, "Invalid Token");
    return levelOf(*call.club, *call.staff);
}

// Whether `holder` holds every right of `level`: each page and action that `level` allows, and
// the administrator level's own rights. Nothing holds more than no level.
bool holdsAll(const Json *holder, const Json *level)
{
    if (!level)
        return true;
    if (!holder || (isAdministratorLevel(level) && !isAdministratorLevel(holder)))
        return false;
    for (const char *map : {"pageControls", "activityControls"}) {
        const Json &theirs = memberOf(*level, map);
        const Json &mine = memberOf(*holder, map);
        std::set<std::string> keys;
        for (const Json *controls : {&theirs, &mine})
            if (controls->is_object())
                for (const auto &[key, value] : controls->items())
                    keys.insert(key);
        for (const std::string &key : keys)
            if (allows(theirs, key) && !allows(mine, key))
                return false;
    }
    return true;
}

// A page of the "Master" group, as the client's menu opens it: the group and the page.
bool mayOpen(const Json *level, const std::string &page)
{
    return level && allows(memberOf(*level, "pageControls"), "master")
           && allows(memberOf(*level, "pageControls"), page);
}

const Json *ownerOf(const Club &club)
{
    const auto &logins = club.documents("AdminStaff");
    return logins.empty() ? nullptr : &logins.front();
}

bool sameId(const Json *a, const Json &b)
{
    return a && textOf(*a, "_id") == textOf(b, "_id");
}

// Whether the club would still have a live login of a live administrator level, with the
// document `changed` of `collection` stored as given.
bool keepsAdministrator(const Club &club, const std::string &collection, const Json &changed)
{
    const auto current = [&](const std::string &name, const Json *doc) -> const Json * {
        return doc && name == collection && sameId(doc, changed) ? &changed : doc;
    };
    for (const Json &stored : club.documents("AdminStaff")) {
        const Json &login = *current("AdminStaff", &stored);
        const Json *level = current("AccessLevel", club.findById("AccessLevel", textOf(login, "accessLevel")));
        if (isLive(login) && level && isLive(*level) && isAdministratorLevel(level))
            return true;
    }
    return false;
}

void requireAdministrator(const Json *mine)
{
    if (!isAdministratorLevel(mine))
        refuse(kLimited);
}

void checkLogin(const Call &call, const Json *mine, const Json *before, const Json &after, const Json &data)
{
    const Club &club = *call.club;
    if (!before) {
        // A new login comes with a level and a password.
        requireAdministrator(mine);
        return;
    }
    const Json *owner = ownerOf(club);
    const bool ownLogin = sameId(before, *call.staff);
    const bool ownersLogin = sameId(owner, *before);
    if ((ownersLogin && !ownLogin) || !holdsAll(mine, levelOf(club, *before)))
        refuse(kLimited);
    const auto changes = [&](const char *key) { return memberOf(*before, key) != memberOf(after, key); };
    const bool revives = !isLive(*before) && isLive(after);
    // Another login's password or sign-ins are as good as its level: whoever sets them can sign
    // in with it, or lock its owner out.
    const bool takesOver = !ownLogin && (changes("staffPassword") || data.contains("loginToken"));
    if (changes("accessLevel") || revives || takesOver)
        requireAdministrator(mine);
    if (ownersLogin && (!isLive(after) || !isAdministratorLevel(levelOf(club, after))))
        refuse("The owner's login can be neither deleted nor moved off the administrator level");
}

void checkLevel(const Call &call, const Json *mine, const Json *before, const Json &after)
{
    const Club &club = *call.club;
    if (!before) {
        // A level as new as the client makes it has its name only; anything more gives rights.
        const bool setsRights = memberOf(after, "pageControls") != Json::object()
                                || memberOf(after, "activityControls") != Json::object()
                                || integerOf(after, "status") != 1;
        if (setsRights || !holdsAll(mine, &after))
            requireAdministrator(mine);
        return;
    }
    if (!holdsAll(mine, before))
        refuse(kLimited);
    const auto changes = [&](const char *key) { return memberOf(*before, key) != memberOf(after, key); };
    if (changes("pageControls") || changes("activityControls") || changes("status"))
        requireAdministrator(mine);
    const Json *owner = ownerOf(club);
    if (owner && textOf(*owner, "accessLevel") == textOf(*before, "_id") && !isAdministratorLevel(&after))
        refuse("The owner's login can be neither deleted nor moved off the administrator level");
    // The administrators' own level is what lets anyone put rights right again: whoever could
    // narrow it, hide its pages, rename it or retire it could lock the owner out for good.
    if (isAdministratorLevel(before)
        && (changes("pageControls") || changes("activityControls") || changes("accessName") || changes("status")))
        refuse(kAdministratorLevelStays);
}

}  // namespace

void requireRight(const Call &call, Right right)
{
    const Json *level = callerLevel(call);
    const char *key = right == Right::Add ? "add_data" : right == Right::Edit ? "edit_data" : "delete_data";
    if (!level || !allows(memberOf(*level, "activityControls"), key))
        refuse(kLimited);
}

std::optional<Right> rightForUpdate(const std::string &collection, const Json &body, const Json &data,
                                    std::optional<std::int64_t> statusSet)
{
    if (flagOf(body, "isDelete") || statusSet == 0)
        return Right::Delete;
    if (collection == "BusinessInfo")
        return std::nullopt;
    if (collection == "MemberInfo" && data.is_object() && data.size() == 1 && data.contains("isNotInterested"))
        return std::nullopt;
    return Right::Edit;
}

void requireWriteAccess(const Call &call, const std::string &collection, const Json *before, const Json &after,
                        const Json &data)
{
    const bool business = collection == "BusinessInfo";
    if (!business && collection != "AdminStaff" && collection != "AccessLevel")
        return;
    const Json *mine = callerLevel(call);
    if (!mayOpen(mine, business ? "bizSettings" : "loginControls"))
        refuse(kLimited);
    if (business)
        return;
    if (collection == "AdminStaff")
        checkLogin(call, mine, before, after, data);
    else
        checkLevel(call, mine, before, after);
    // A club that has lost its administrator logins some other way is not held to it by writes
    // that do not bring one back.
    if (before && keepsAdministrator(*call.club, collection, *before)
        && !keepsAdministrator(*call.club, collection, after))
        refuse("The club must keep a login of the administrator level");
}

std::optional<std::string> onlyReadable(const Call &call, const std::string &collection)
{
    if (collection != "AdminStaff" && collection != "AccessLevel")
        return std::nullopt;
    if (mayOpen(callerLevel(call), "loginControls"))
        return std::nullopt;
    return textOf(*call.staff, collection == "AdminStaff" ? "_id" : "accessLevel");
}

}  // namespace standin
