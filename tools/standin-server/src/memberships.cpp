/*
 * Groups the club's members of status 1 with their status-1 subscriptions and sums their status-1
 * ledger entries into Membership records. belongsTo then decides which list a membership falls in
 * on a given day, and membershipRow shapes it into a reply row. The records point into the club's
 * stored documents, so they hold only while those stay unchanged. belongsTo relies on each
 * subscription list being sorted latest expiry first.
 */
#include "memberships.h"

#include "api_error.h"
#include "club.h"
#include "json_util.h"
#include "views.h"

#include <algorithm>
#include <map>

namespace standin {
namespace {

// expiringSubs takes members whose latest expiry is at most this many days after today.
constexpr int kExpiringWindowDays = 7;

bool isActiveOn(const Json &subscription, const dates::CalendarDate &day)
{
    // Both ends are inclusive and compared by UTC calendar date.
    return dayOf(memberOf(subscription, "subsActivation")) <= day && day <= dayOf(memberOf(subscription, "subsExpiry"));
}

bool sameMonthDay(const dates::CalendarDate &a, const dates::CalendarDate &b)
{
    return a.month == b.month && a.day == b.day;
}

}  // namespace

// A value that is not a string or does not parse gives a default-constructed CalendarDate instead
// of failing.
dates::CalendarDate dayOf(const Json &storedDateTime)
{
    const auto ms =
        storedDateTime.is_string() ? dates::parse(storedDateTime.get_ref<const std::string &>()) : std::nullopt;
    return ms ? dates::utcDate(*ms) : dates::CalendarDate{};
}

// Same as dayOf but uses the local calendar date, which can differ from the UTC one near midnight.
dates::CalendarDate localDayOf(const Json &storedDateTime)
{
    const auto ms =
        storedDateTime.is_string() ? dates::parse(storedDateTime.get_ref<const std::string &>()) : std::nullopt;
    return ms ? dates::localDate(*ms) : dates::CalendarDate{};
}

std::vector<Membership> memberships(const Club &club)
{
    // The map is for lookup by member id, and the vector keeps the members' stored order for the
    // output.
    std::map<std::string, Membership> byMember;
    std::vector<std::string> order;
    for (const Json &member : club.documents("MemberInfo")) {
        if (integerOf(member, "status") != 1)
            continue;
        const std::string id = textOf(member, "_id");
        byMember.emplace(id, Membership{&member, {}, 0, 0});
        order.push_back(id);
    }
    // Subscriptions and ledger entries whose memberId is not a kept member are ignored.
    for (const Json &subscription : club.documents("MemberSubscription"))
        if (integerOf(subscription, "status") == 1)
            if (auto it = byMember.find(textOf(subscription, "memberId")); it != byMember.end())
                it->second.subscriptions.push_back(&subscription);
    for (const Json &entry : club.documents("MemberTransaction")) {
        if (integerOf(entry, "status") != 1)
            continue;
        auto it = byMember.find(textOf(entry, "memberId"));
        if (it == byMember.end() || !memberOf(entry, "transAmount").is_number())
            continue;
        // Entries of type "Credit" add to totalCredit; every other transType counts as debit.
        const double amount = memberOf(entry, "transAmount").get<double>();
        (textOf(entry, "transType") == "Credit" ? it->second.totalCredit : it->second.totalDebit) += amount;
    }
    std::vector<Membership> out;
    for (const std::string &id : order) {
        Membership &membership = byMember.at(id);
        // A stable sort, latest expiry first, so ties keep their stored order; belongsTo reads
        // front() as the latest expiry.
        std::stable_sort(membership.subscriptions.begin(), membership.subscriptions.end(),
                         [](const Json *a, const Json *b) {
                             return dayOf(memberOf(*a, "subsExpiry")) > dayOf(memberOf(*b, "subsExpiry"));
                         });
        out.push_back(std::move(membership));
    }
    return out;
}

bool belongsTo(const Membership &membership, const std::string &infoType, const dates::CalendarDate &today,
               const std::string &package)
{
    const Json &member = *membership.member;
    const auto &subscriptions = membership.subscriptions;
    const bool anyActive =
        std::any_of(subscriptions.begin(), subscriptions.end(), [&](const Json *s) { return isActiveOn(*s, today); });
    const dates::CalendarDate latestExpiry =
        subscriptions.empty() ? dates::CalendarDate{} : dayOf(memberOf(*subscriptions.front(), "subsExpiry"));
    if (infoType == "activeSubs")
        return std::any_of(subscriptions.begin(), subscriptions.end(), [&](const Json *s) {
            return isActiveOn(*s, today) && (package.empty() || textOf(*s, "subsPackage") == package);
        });
    // Needs an active subscription and a latest expiry at most 7 days away; with today the 10th,
    // expiry on the 17th is in and the 18th is not.
    if (infoType == "expiringSubs")
        return anyActive && latestExpiry <= dates::addDays(today, kExpiringWindowDays);
    // Even the latest expiry is before today, and the member is not flagged isNotInterested; a
    // member with no subscriptions never counts as expired.
    if (infoType == "expiredSubs")
        return !subscriptions.empty() && latestExpiry < today && !flagOf(member, "isNotInterested");
    if (infoType == "nonActiveSubs")
        return flagOf(member, "isNotInterested");
    if (infoType == "todaySubs")
        return std::any_of(subscriptions.begin(), subscriptions.end(),
                           [&](const Json *s) { return localDayOf(memberOf(*s, "creationDate")) == today; });
    // The small tolerance keeps rounding leftovers from floating-point sums off the pending list.
    if (infoType == "pendingBalance")
        return membership.totalDebit - membership.totalCredit > 0.0005;
    // Birthdays and anniversaries match on month and day only, so the year is ignored.
    if (infoType == "birthday")
        return sameMonthDay(dayOf(memberOf(member, "memberDob")), today);
    if (infoType == "anniversary")
        return textOf(member, "memberMarital") == "MARRIED"
               && sameMonthDay(dayOf(memberOf(member, "memberAnniversary")), today);
    // Any other list name goes to refuse with that name.
    refuse("Unknown list \"" + infoType + "\"");
}

Json membershipRow(const Membership &membership)
{
    const Json &member = *membership.member;
    Json row = Json::object();
    for (const char *key : {"_id", "memberContact", "status", "anniversaryWished", "birthdayWished", "createdAt"})
        row[key] = memberOf(member, key);
    const auto &memberKeys = memberInfoKeys();
    // Copies the member keys from the fifth on; a key already set above is written again with the
    // same member value.
    for (std::size_t i = 4; i < memberKeys.size(); ++i)
        row[memberKeys[i]] = memberOf(member, memberKeys[i]);
    Json subscriptions = Json::array();
    for (const Json *subscription : membership.subscriptions)
        subscriptions.push_back(project(*subscription, replyKeys("MemberSubscription")));
    row["subscriptions"] = std::move(subscriptions);
    row["isFreeze"] = memberOf(member, "isFreeze");
    // The totals come from the status-1 ledger entries summed in memberships.
    row["totalDebit"] = membership.totalDebit;
    row["totalCredit"] = membership.totalCredit;
    return row;
}

}  // namespace standin
