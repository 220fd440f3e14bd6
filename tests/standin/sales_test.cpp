// The ledger entries of a sale follow the subscription as the server stores it: a changed
// package or amount, a deletion and a return.
#include "support/standin_fixture.h"

namespace ferrowin::test {
namespace {

// Tests here build their own packages, payment method and members, because the suite starts from
// the seed named Empty; the helpers are static and go through the suite's insert, post, docs and
// put.
class Sales : public StandinSuite<StandinServer::Seed::Empty> {
protected:
    // Stores a one-month package at the given price and GST code and returns its "_id", or an
    // empty string when the reply has none.
    static std::string addPackage(const std::string &name, double price, const char *gst)
    {
        return insert("GymPackage", {{"packageName", name},
                                     {"packageDurationUnit", "Months"},
                                     {"packageDuration", 1},
                                     {"packagePrice", price},
                                     {"packageGst", gst}})
            .value("_id", "");
    }
    // Goes through the same endpoint as the new-member form rather than a raw insert, and returns
    // the id from the reply's data, or an empty string.
    static std::string addMember(const std::string &name)
    {
        return post(QStringLiteral("custom/saveNewMember"), {{"status", "1"}, {"memberName", name}})
            .body["data"]
            .value("_id", "");
    }
    // The member's live ledger entries, debits first: type, amount and description.
    static std::vector<std::tuple<std::string, double, std::string>> ledgerOf(const std::string &member)
    {
        std::vector<std::tuple<std::string, double, std::string>> entries;
        // Only entries with status 1 count, so those a deletion set to 0 drop out; sorting on
        // "-transType" puts "Debit" before "Credit", which fixes the order the expected lists are
        // written in.
        for (const Json &entry : docs({{"useModel", "MemberTransaction"},
                                       {"useWhere", {{"memberId", member}, {"status", 1}}},
                                       {"useSort", "-transType"}}))
            entries.emplace_back(entry["transType"], entry["transAmount"], entry["transDescription"]);
        return entries;
    }
    // The member's sums as the pending-balance list adds them up; none when it is not listed.
    static std::optional<std::pair<double, double>> pendingOf(const std::string &name)
    {
        // Asks the pending-balance report for this name alone and reads its sums from data.docs.
        const Json rows = post(QStringLiteral("custom/aggregateMembers"),
                               {{"infoType", "pendingBalance"}, {"searchHelper", {{"memberName", name}}}})
                              .body["data"]["docs"];
        // No row means the member owes nothing, as after the deletion in the first test.
        if (rows.empty())
            return std::nullopt;
        // Only the first row is read, so the name must pick out this one member.
        return std::pair(rows[0]["totalDebit"].get<double>(), rows[0]["totalCredit"].get<double>());
    }
    // Builds the body the subscription edit sends to updateOne; useUpdateWhere names the
    // subscription and useData carries only the changed fields.
    static StandinServer::Reply change(const std::string &subscription, const Json &data, bool isDelete = false)
    {
        Json body = {{"useModel", "MemberSubscription"}, {"useWhere", Json::object()},
                     {"useSort", {{"subsExpiry", -1}}},  {"useLimit", 1000},
                     {"useMessage", "Subscription"},     {"useData", data},
                     {"useUpdateWhere", subscription}};
        // A deletion carries two more flags; the tests pair them with status 0 to delete, and
        // restore with a plain update.
        if (isDelete) {
            body["skipMiddleWare"] = true;
            body["isDelete"] = true;
        }
        return put(QStringLiteral("common/updateOne"), body);
    }
};

TEST_F(Sales, TheLedgerOfASaleFollowsItsSubscription)
{
    const std::string basic = addPackage("Monthly Basic", 1000, "NA");
    const std::string training = addPackage("Personal Training", 3000, "EX");
    const std::string method = insert("PaymentMethod", {{"methodName", "Cash"}})["_id"];
    const std::string member = addMember("Meera Iyer");
    // The sale's numbers: registration 200 plus basic 1000 and GST 0 gives net 1200; less the
    // discount of 50 leaves 1150 payable, and 300 paid leaves a balance of 850.
    const auto sale = post(QStringLiteral("custom/saveSubscription"), {{"subsRegFee", "200"},
                                                                       {"subsPackage", basic},
                                                                       {"subsBasicPrice", 1000.0},
                                                                       {"subsGstPrice", 0.0},
                                                                       {"subsNetPrice", 1200.0},
                                                                       {"subsDiscountPrice", "50"},
                                                                       {"subsNetPayable", 1150.0},
                                                                       {"subsPaidAmount", "300"},
                                                                       {"subsBalanceAmount", 850.0},
                                                                       {"subsPaymentMethod", method},
                                                                       {"subsActivation", "2025-01-10"},
                                                                       {"remarks", ""},
                                                                       {"whatsAppOnSubscription", false},
                                                                       {"subsPackageDetails", "Monthly Basic"},
                                                                       {"subsExpiry", "2025-02-10"},
                                                                       {"memberId", member},
                                                                       {"transDate", "2025-01-10"},
                                                                       {"gstType", "SGST"},
                                                                       {"subsCount", 0}});
    ASSERT_EQ(sale.status, 200) << sale.body.dump();
    // The ledger descriptions carry the invoice number as the server shows it, so it is read from
    // the reply rather than assumed.
    const std::string subscription = sale.body["data"]["_id"];
    const std::string invoice = sale.body["data"]["invNumberDisplay"];
    using Entries = std::vector<std::tuple<std::string, double, std::string>>;
    // One debit of the net payable, named after the package and invoice, and one credit of the
    // amount paid.
    EXPECT_EQ(ledgerOf(member), (Entries{{"Debit", 1150.0, "Monthly Basic (" + invoice + ")"},
                                         {"Credit", 300.0, "Payment for " + invoice}}));
    EXPECT_EQ(pendingOf("Meera Iyer"), std::pair(1150.0, 300.0));

    // Another package on the edit form, as the client sends it: the amounts computed anew.
    ASSERT_EQ(change(subscription, {{"subsPackage", training},
                                    {"subsActivation", "2025-01-31"},
                                    {"subsExpiry", "2025-03-03"},
                                    {"isFreeze", false},
                                    {"remarks", ""},
                                    {"subsBasicPrice", 3000.0},
                                    {"subsGstPrice", 540.0},
                                    {"subsNetPrice", 3740.0},
                                    {"subsNetPayable", 3690.0},
                                    {"subsBalanceAmount", 3390.0}})
                  .status,
              200);
    // The new package gives 3000 + 540 GST + the 200 fee = 3740, less 50 = 3690; the debit takes
    // that amount and the new package name under the same invoice, while the payment credit stays
    // at 300.
    EXPECT_EQ(ledgerOf(member), (Entries{{"Debit", 3690.0, "Personal Training (" + invoice + ")"},
                                         {"Credit", 300.0, "Payment for " + invoice}}));
    EXPECT_EQ(pendingOf("Meera Iyer"), std::pair(3690.0, 300.0));

    // A hold changes no amount and leaves the entries' stamps.
    const Json before = docs({{"useModel", "MemberTransaction"}, {"useWhere", {{"memberId", member}}}});
    ASSERT_EQ(change(subscription, {{"isFreeze", true}}).status, 200);
    // Whole documents are compared without the status filter, so any field or stamp a freeze
    // rewrote fails the check.
    EXPECT_EQ(docs({{"useModel", "MemberTransaction"}, {"useWhere", {{"memberId", member}}}}), before);

    // Deleted with its subscription, the sale owes and has paid nothing; back with it.
    ASSERT_EQ(change(subscription, {{"status", 0}}, true).status, 200);
    // The deletion set both entries inactive, so the live ledger is empty and the member drops off
    // the pending list.
    EXPECT_EQ(ledgerOf(member), Entries{});
    EXPECT_EQ(pendingOf("Meera Iyer"), std::nullopt);
    ASSERT_EQ(change(subscription, {{"status", 1}}).status, 200);
    // Restoring with status 1 brings back the sums as last edited, 3690 owed and 300 paid.
    EXPECT_EQ(pendingOf("Meera Iyer"), std::pair(3690.0, 300.0));
}

// A subscription inserted directly has no sale entries; editing and deleting it must neither
// create a debit nor touch the member's other entries.
TEST_F(Sales, ASubscriptionStoredWithoutASaleLeavesTheLedgerAlone)
{
    const std::string package = addPackage("Quarterly", 2700, "IN");
    const std::string member = addMember("Kabir Rao");
    // An unrelated debit that must come through the edit and delete below unchanged.
    insert("MemberTransaction",
           {{"memberId", member}, {"transAmount", 500}, {"transType", "Debit"}, {"transDescription", "Locker"}});
    // Stored straight into the collection rather than through the save endpoint, so no sale
    // entries are written.
    const std::string subscription =
        insert("MemberSubscription",
               {{"memberId", member}, {"subsPackage", package}, {"subsNetPayable", 2700}, {"status", 1}})["_id"];
    ASSERT_EQ(change(subscription, {{"subsNetPayable", 2000}}).status, 200);
    ASSERT_EQ(change(subscription, {{"status", 0}}, true).status, 200);
    using Entries = std::vector<std::tuple<std::string, double, std::string>>;
    // Only the locker debit is left, with its amount and description as inserted.
    EXPECT_EQ(ledgerOf(member), (Entries{{"Debit", 500.0, "Locker"}}));
}

}  // namespace
}  // namespace ferrowin::test
