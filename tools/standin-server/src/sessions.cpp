/*
 * Decides whether a sign-in token still holds. issued numbers token ids in order, signOut bars
 * single tokens, and endAll records, per club and login, how many were issued so far and when.
 * holds checks a token's claims against those marks.
 */
#include "sessions.h"

#include "json_util.h"

namespace standin {
namespace {

std::string loginKey(const std::string &dbName, const std::string &staffId)
{
    return dbName + "/" + staffId;
}

}  // namespace

void Sessions::issued(const std::string &tokenId)
{
    // Numbers start at 1, so an end recorded before any issue (issuedUpTo 0) leaves every later
    // token standing.
    _numbers[tokenId] = ++_issued;
}

void Sessions::signOut(const std::string &token)
{
    _signedOut.insert(token);
}

void Sessions::endAll(const std::string &dbName, const std::string &staffId, std::int64_t nowMs)
{
    _ended[loginKey(dbName, staffId)] = {_issued, nowMs};
}

bool Sessions::holds(const std::string &token, const Json &claims) const
{
    if (_signedOut.count(token))
        return false;
    const auto ended = _ended.find(loginKey(textOf(claims, "newDbName"), textOf(claims, "_id")));
    if (ended == _ended.end())
        return true;
    const auto number = _numbers.find(textOf(claims, "jti"));
    if (number != _numbers.end())
        return number->second > ended->second.issuedUpTo;
    // A token this Sessions never numbered is judged by time instead: its "iat" in seconds, scaled
    // to milliseconds, must come after the end.
    return integerOf(claims, "iat") * 1000 > ended->second.atMs;
}

}  // namespace standin
