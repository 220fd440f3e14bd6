#pragma once

#include "dates.h"
#include "schema.h"

#include <string>
#include <vector>

namespace standin {

class Club;

// The club's members as the status lists see them: each live member with its live subscriptions
// (latest expiry first) and the sums of its ledger.
struct Membership {
    const Json *member;
    std::vector<const Json *> subscriptions;
    double totalDebit = 0;
    double totalCredit = 0;
};

std::vector<Membership> memberships(const Club &club);

// Whether a membership belongs to the named list ("activeSubs", "expiringSubs", "expiredSubs",
// "nonActiveSubs", "todaySubs", "pendingBalance", "birthday", "anniversary") on the given day.
// `package` narrows "activeSubs" to subscriptions of that package when not empty. Throws
// ApiError for an unknown list.
bool belongsTo(const Membership &membership, const std::string &infoType, const dates::CalendarDate &today,
               const std::string &package);

// A status-list row: the member's keys with the greeting flags, its subscriptions and totals.
Json membershipRow(const Membership &membership);

// The calendar day of a stored date-time: a day picked on a form is kept as midnight UTC, so its
// UTC date is the day that was picked.
dates::CalendarDate dayOf(const Json &storedDateTime);
// The club's local day of a stored instant (a creation stamp).
dates::CalendarDate localDayOf(const Json &storedDateTime);

}  // namespace standin
