/*
 * Keeps a member's MemberTransaction entries tied to the subscription whose sale wrote them,
 * through a saleOf key holding the subscription's _id. recordSale adds the entries once after a
 * subscription is stored; followSale later finds them again by saleOf and rewrites them with
 * setEntry, which touches only keys whose values changed. Amounts that are missing or not numbers
 * count as zero.
 */
#include "sales.h"

#include "club.h"
#include "documents.h"
#include "json_util.h"

namespace standin {
namespace {

constexpr const char *kLedger = "MemberTransaction";

// Gives the package name, or "Package" when it is not found, then the invoice in parentheses, e.g.
// "Gold (INV-7)".
std::string debitText(const Club &club, const Json &subscription)
{
    const Json *package = club.findById("GymPackage", textOf(subscription, "subsPackage"));
    return (package ? textOf(*package, "packageName") : std::string("Package")) + " ("
           + textOf(subscription, "invNumberDisplay") + ")";
}

double amountOf(const Json &subscription, const char *key)
{
    const Json &amount = memberOf(subscription, key);
    return amount.is_number() ? amount.get<double>() : 0.0;
}

Json debitOf(const Club &club, const Json &subscription)
{
    return {{"transAmount", amountOf(subscription, "subsNetPayable")},
            {"transDescription", debitText(club, subscription)}};
}

Json creditOf(const Json &subscription)
{
    return {{"transAmount", amountOf(subscription, "subsPaidAmount")},
            {"transDescription", "Payment for " + textOf(subscription, "invNumberDisplay")},
            {"transPaymentMethod", memberOf(subscription, "subsPaymentMethod")}};
}

// The sale's keys are merged over the caller's fields before building, and saleOf is set on the
// built entry.
void addEntry(Club &club, const Json &subscription, const Json &day, const char *type, Json fields, std::int64_t now)
{
    fields.update(Json{{"memberId", textOf(subscription, "memberId")},
                       {"transDate", day},
                       {"transType", type},
                       {"transSource", "Subscription"},
                       {"entryType", "SUBSCRIPTION"}});
    Json entry = buildDocument(*findSchema(kLedger), fields, club, now);
    entry["saleOf"] = subscription.at("_id");
    club.add(kLedger, std::move(entry));
}

// Sets the keys of `fields` that differ from the entry's, so that an entry the change does not
// concern keeps its stamp.
void setEntry(Club &club, const Json &entry, const Json &fields, std::int64_t now)
{
    Json changed = Json::object();
    for (const auto &[key, value] : fields.items())
        if (memberOf(entry, key) != value)
            changed[key] = value;
    if (!changed.empty())
        applyUpdate(*findSchema(kLedger), *club.edit(kLedger, textOf(entry, "_id")), changed, club, now);
}

}  // namespace

void recordSale(Club &club, const Json &subscription, const Json &day, std::int64_t now)
{
    addEntry(club, subscription, day, "Debit", debitOf(club, subscription), now);
    if (amountOf(subscription, "subsPaidAmount") > 0)
        addEntry(club, subscription, day, "Credit", creditOf(subscription), now);
}

void followSale(Club &club, const Json &before, const Json &after, std::int64_t now)
{
    const std::string id = textOf(after, "_id");
    const Json *debit = nullptr;
    const Json *credit = nullptr;
    // If several entries point to one subscription, the last one of each type is kept.
    for (const Json &entry : club.documents(kLedger))
        if (textOf(entry, "saleOf") == id)
            (textOf(entry, "transType") == "Credit" ? credit : debit) = &entry;
    if (!debit)
        return;
    // Status is written only when the subscription moves between live and deleted; a credit is
    // only live when something is paid. Restoring with nothing paid gives debit 1, credit 0.
    const bool live = integerOf(after, "status") != 0;
    const bool statusChanged = live != (integerOf(before, "status") != 0);
    const bool paid = amountOf(after, "subsPaidAmount") > 0;
    Json debitFields = debitOf(club, after);
    Json creditFields = creditOf(after);
    if (statusChanged) {
        debitFields["status"] = live ? 1 : 0;
        creditFields["status"] = live && paid ? 1 : 0;
    }
    setEntry(club, *debit, debitFields, now);
    if (credit)
        setEntry(club, *credit, creditFields, now);
    else if (live && paid)
        addEntry(club, after, memberOf(*debit, "transDate"), "Credit", creditFields, now);
}

}  // namespace standin
