/*
 * Checks how the standin server stores what clients send: form texts coerced into each field's
 * kind, the fields only the server fills, related records embedded on read, updates that touch one
 * record, soft deletes, password hashing and distinct-text lookups. Each TEST_F runs on an empty
 * club through the fixture's post, put, insert and docs calls. byId reads one record back, and
 * isStamp checks timestamps. The StandinPasswords test builds documents with the standin library
 * directly, without a server.
 */
#include "support/standin_fixture.h"

#include "club.h"
#include "crypto.h"
#include "documents.h"

#include <QRegularExpression>

namespace ferrowin::test {
namespace {

// Saving: coercion of form texts, the fields only the server fills, embedding on read, updates
// and soft deletes. An empty club, so every record here is the test's own.
class Writes : public StandinSuite<StandinServer::Seed::Empty> {
protected:
    // Reads through docs with the id as the only condition and expects one match. When nothing
    // matches it answers an empty object instead of reading found[0] out of range.
    static Json byId(const std::string &model, const std::string &id)
    {
        const Json found = docs({{"useModel", model}, {"useWhere", {{"_id", id}}}});
        EXPECT_EQ(found.size(), 1u) << model << " " << id;
        return found.empty() ? Json::object() : found[0];
    }
    static bool isStamp(const Json &value)
    {
        // Matches a UTC stamp with milliseconds, such as "2024-03-05T00:00:00.000Z"; a stamp
        // without the milliseconds or the Z does not match.
        static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"));
        return value.is_string() && iso.match(QString::fromStdString(value.get<std::string>())).hasMatch();
    }
};

TEST_F(Writes, FormTextsAreStoredInTheKindsOfTheRecords)
{
    // Sent as the registration form sends it, mostly texts, with one key that the member record
    // does not define.
    const Json member = post(QStringLiteral("custom/saveNewMember"), {{"skipMiddleWare", true},
                                                                      {"profileImage", ""},
                                                                      {"status", "2"},
                                                                      {"regPrefix", "GYM-"},
                                                                      {"memberName", "Zoë Iyer"},
                                                                      {"memberDob", "1990-01-01"},
                                                                      {"memberEnquiryFollowUp", true},
                                                                      {"memberEnquiryFollowUpDate", "2024-03-05"},
                                                                      {"memberOccupationHelp", "ignored"}})
                            .body["data"];
    // The text "2" is stored as the integer 2, not as text.
    EXPECT_EQ(member["status"], 2);
    EXPECT_TRUE(member["status"].is_number_integer());
    // A bare date becomes midnight UTC in the stamp form.
    EXPECT_EQ(member["memberDob"], "1990-01-01T00:00:00.000Z");
    EXPECT_EQ(member["memberEnquiryFollowUpDate"], "2024-03-05T00:00:00.000Z");
    EXPECT_EQ(member["memberEnquiryFollowUp"], true);
    // A key outside the record is dropped, not stored.
    EXPECT_FALSE(member.contains("memberOccupationHelp"));

    const Json package = insert(
        "GymPackage", {{"packageName", "Gold"}, {"packageDuration", "3"}, {"packagePrice", "1500"}, {"status", "1"}});
    EXPECT_TRUE(package["packageDuration"].is_number_integer());
    EXPECT_EQ(package["packageDuration"], 3);
    EXPECT_TRUE(package["packagePrice"].is_number_float());
    // The dump checks the kind too: a float prints 1500.0, while an integer would print 1500.
    EXPECT_EQ(package["packagePrice"].dump(), "1500.0");
    EXPECT_TRUE(package["status"].is_number_integer());
    // Every key of the record is there, in the record's order.
    const std::vector<std::string> keys = {"_id",
                                           "packageName",
                                           "packageDetails",
                                           "packageDurationUnit",
                                           "packageDuration",
                                           "packagePrice",
                                           "packageGst",
                                           "profileImage",
                                           "hsn",
                                           "status",
                                           "createdAt",
                                           "updatedAt"};
    std::vector<std::string> got;
    for (const auto &[key, value] : package.items())
        got.push_back(key);
    // The expected list is not alphabetical, so the comparison relies on items() keeping the order
    // the server wrote; keys never sent, such as hsn, must be present too.
    EXPECT_EQ(got, keys);
}

// A member's anniversary and follow-up day are unset until someone enters them: the server
// invents no day for them (the anniversary list would greet the member on the day of
// registration), and an edit that leaves them out or blank keeps what is stored.
TEST_F(Writes, UnsetAnniversaryAndFollowUpDaysStayUnset)
{
    // A null and an empty text both leave the day unset on creation, while the entry date is
    // filled by the server.
    const Json member = post(QStringLiteral("custom/saveNewMember"), {{"status", "1"},
                                                                      {"memberName", "Asha"},
                                                                      {"memberDob", "1990-01-01"},
                                                                      {"memberAnniversary", nullptr},
                                                                      {"memberEnquiryFollowUpDate", ""}})
                            .body["data"];
    EXPECT_TRUE(member["memberAnniversary"].is_null());
    EXPECT_TRUE(member["memberEnquiryFollowUpDate"].is_null());
    EXPECT_TRUE(isStamp(member["memberEntryDate"]));
    const std::string id = member["_id"];

    // Edits the one member by id through common/updateOne and answers the stored record.
    const auto update = [&](const Json &data) {
        return put(QStringLiteral("common/updateOne"),
                   {{"useModel", "MemberInfo"}, {"useUpdateWhere", id}, {"useData", data}})
            .body["data"];
    };
    EXPECT_EQ(update({{"memberAnniversary", "2015-11-20"}})["memberAnniversary"], "2015-11-20T00:00:00.000Z");
    // A blank text in an edit keeps the stored day, while the name in the same edit still changes.
    EXPECT_EQ(update({{"memberAnniversary", ""}, {"memberName", "Asha R"}})["memberAnniversary"],
              "2015-11-20T00:00:00.000Z");
    // An explicit null in an edit clears the day, unlike the blank text above.
    EXPECT_TRUE(update({{"memberAnniversary", nullptr}})["memberAnniversary"].is_null());
}

TEST_F(Writes, ValuesThatDoNotReadAsTheirKindAreRefusedNamingTheKey)
{
    // Each value is refused with 406 and a message naming its key: "three" and "12abc" are not
    // numbers, 2.5 is not a whole number, "05/03/2024" is not yyyy-MM-dd and "maybe" is not a
    // boolean.
    const struct {
        const char *model;
        Json data;
        const char *key;
    } cases[] = {
        {"GymPackage", {{"packageDuration", "three"}}, "packageDuration"},
        {"GymPackage", {{"packageDuration", 2.5}}, "packageDuration"},
        {"GymPackage", {{"packagePrice", "12abc"}}, "packagePrice"},
        {"MemberInfo", {{"memberDob", "05/03/2024"}}, "memberDob"},
        {"MemberInfo", {{"isNotInterested", "maybe"}}, "isNotInterested"},
    };
    for (const auto &c : cases) {
        const auto reply = post(QStringLiteral("common/insertOne"), {{"useModel", c.model}, {"useData", c.data}});
        EXPECT_EQ(reply.status, 406) << c.data.dump();
        // value() with a default keeps the check running when the reply has no message.
        EXPECT_NE(reply.body.value("message", "").find(c.key), std::string::npos) << reply.body.dump();
    }
}

TEST_F(Writes, TheServerFillsIdentityStampsNumbersAndNestedIds)
{
    const Json first =
        post(QStringLiteral("custom/saveNewMember"), {{"status", "1"}, {"regPrefix", "GYM-"}, {"memberName", "A"}})
            .body["data"];
    const Json second =
        post(QStringLiteral("custom/saveNewMember"), {{"status", "1"}, {"memberName", "B"}}).body["data"];
    // Ids are 24 lowercase hex digits and differ between records.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{24}$")).match(QString::fromStdString(first["_id"])).hasMatch());
    EXPECT_NE(first["_id"], second["_id"]);
    EXPECT_TRUE(isStamp(first["createdAt"]));
    // On creation both stamps carry the same instant.
    EXPECT_EQ(first["createdAt"], first["updatedAt"]);
    // Member numbers run on: if the first member gets 7, the second gets 8. The first regNo is
    // "GYM-7" from the sent prefix, and the second is "FW8" from the business's prefix because
    // none was sent.
    EXPECT_EQ(second["memberNo"].get<int>(), first["memberNo"].get<int>() + 1);
    EXPECT_EQ(first["regNo"], "GYM-" + std::to_string(first["memberNo"].get<int>()));
    EXPECT_EQ(second["regNo"], "FW" + std::to_string(second["memberNo"].get<int>()));  // the business's prefix
    EXPECT_EQ(first["status"], 1);

    const Json plan = insert("ExercisePlan", {{"exercisePlanName", "Legs"},
                                              {"exercisePlan",
                                               {{{"exerciseId", "e1"},
                                                 {"exerciseSet", 3},
                                                 {"exerciseRep", "12"},
                                                 {"exerciseTempo", "2-0-2"},
                                                 {"exerciseRest", "60s"}}}}});
    const Json entry = plan["exercisePlan"][0];
    // The number 3 is stored as the text "3", so coercion runs towards the field's kind (text
    // here), not only from text to number.
    EXPECT_EQ(entry["exerciseSet"], "3");
    ASSERT_TRUE(entry["_id"].is_string());
    EXPECT_EQ(entry["_id"].get<std::string>().size(), 24u);
    // The server adds an _id to each nested entry after the keys that were sent, so it is the last
    // key.
    EXPECT_EQ(std::prev(entry.end()).key(), "_id");
}

TEST_F(Writes, ReadsEmbedTheRecordsThatTheClientExpectsNested)
{
    const std::string method = insert("PaymentMethod", {{"methodName", "UPI"}})["_id"];
    const std::string package = insert("GymPackage", {{"packageName", "Quarterly"},
                                                      {"packageDurationUnit", "Months"},
                                                      {"packageDuration", 3},
                                                      {"packagePrice", 2700},
                                                      {"packageGst", "IN"}})["_id"];
    const std::string member =
        post(QStringLiteral("custom/saveNewMember"), {{"status", "1"}, {"memberName", "Embed Me"}}).body["data"]["_id"];
    // The prices add up as a sale would send them: basic 2288.136 plus GST 411.864 is the
    // package's 2700, and adding the 500 registration fee gives the net 3200. Paying 3000 leaves a
    // balance of 200.
    const auto sale = post(QStringLiteral("custom/saveSubscription"), {{"subsRegFee", "500"},
                                                                       {"subsPackage", package},
                                                                       {"subsBasicPrice", 2288.136},
                                                                       {"subsGstPrice", 411.864},
                                                                       {"subsNetPrice", 3200.0},
                                                                       {"subsDiscountPrice", "0"},
                                                                       {"subsNetPayable", 3200.0},
                                                                       {"subsPaidAmount", "3000"},
                                                                       {"subsBalanceAmount", 200.0},
                                                                       {"subsPaymentMethod", method},
                                                                       {"subsActivation", "2024-03-05"},
                                                                       {"remarks", ""},
                                                                       {"whatsAppOnSubscription", false},
                                                                       {"subsExpiry", "2024-06-05"},
                                                                       {"memberId", member},
                                                                       {"transDate", "2024-03-05"},
                                                                       {"gstType", "SGST"},
                                                                       {"subsCount", 0}});
    ASSERT_EQ(sale.status, 200) << sale.body.dump();
    // The fee sent as "500" is stored as a number, and the package id comes back embedded as its
    // record.
    EXPECT_EQ(sale.body["data"]["subsRegFee"], 500);
    EXPECT_EQ(sale.body["data"]["subsPackage"]["packageName"], "Quarterly");
    EXPECT_FALSE(sale.body["data"]["invNumberDisplay"].get<std::string>().empty());

    // Sorted by transType, "Credit" comes before "Debit", so the payment is ledger[0].
    const Json ledger =
        docs({{"useModel", "MemberTransaction"}, {"useWhere", {{"memberId", member}}}, {"useSort", "transType"}});
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0]["transType"], "Credit");
    // The credit carries the 3000 paid, not the 3200 payable; only the credit embeds the payment
    // method, and the debit's is null.
    EXPECT_EQ(ledger[0]["transAmount"], 3000.0);
    EXPECT_EQ(ledger[0]["transPaymentMethod"]["methodName"], "UPI");
    EXPECT_EQ(ledger[1]["transType"], "Debit");
    EXPECT_TRUE(ledger[1]["transPaymentMethod"].is_null());

    const Json payments = post(QStringLiteral("custom/getPayments"),
                               {{"useModel", "MemberTransaction"},
                                {"useWhere", {{"$and", {{{"transType", "Credit"}}, {{"memberId", member}}}}}},
                                {"useLimit", 0}})
                              .body["data"]["docs"];
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0]["memberId"]["memberName"], "Embed Me");
    // The embedded payment method is the last key of the payment record.
    EXPECT_EQ(std::prev(payments[0].end()).key(), "transPaymentMethod");

    ASSERT_EQ(post(QStringLiteral("custom/markAttendance"),
                   {{"memberId", member}, {"attendanceDate", "2024-03-05"}, {"status", 1}})
                  .status,
              200);
    // A second mark for the same member and day, this time with status 0.
    ASSERT_EQ(post(QStringLiteral("custom/markAttendance"),
                   {{"memberId", member}, {"attendanceDate", "2024-03-05"}, {"status", 0}})
                  .status,
              200);
    const Json marks = docs({{"useModel", "MemberAttendance"}, {"useWhere", {{"attendanceDate", "2024-03-05"}}}});
    ASSERT_EQ(marks.size(), 1u) << "a second mark on the same day replaces the first";
    EXPECT_EQ(marks[0]["status"], 0);
    // The embedded member's keys start with birthdayWished, so the member is embedded in its
    // stored key order.
    EXPECT_EQ(marks[0]["memberId"].begin().key(), "birthdayWished");
    EXPECT_EQ(marks[0]["memberId"]["memberName"], "Embed Me");

    const std::string plan = insert("ExercisePlan", {{"exercisePlanName", "Push"}})["_id"];
    const Json goal =
        insert("Purpose", {{"purposeName", "Strength"}, {"workoutMonday", {plan}}, {"nutritionMonday", "Eggs"}});
    // entryType is filled as MASTER when not sent. Plan ids in a weekday list are embedded as
    // plans, and a weekday not sent is an empty list.
    EXPECT_EQ(goal["entryType"], "MASTER");
    EXPECT_EQ(goal["workoutMonday"][0]["exercisePlanName"], "Push");
    EXPECT_TRUE(goal["workoutTuesday"].empty());

    // Even an empty club holds a staff record, whose access level is embedded with its name.
    const Json staff = docs({{"useModel", "AdminStaff"}, {"useWhere", Json::object()}});
    ASSERT_FALSE(staff.empty());
    EXPECT_EQ(staff[0]["accessLevel"]["accessName"], "Administrator");
}

TEST_F(Writes, UpdatesTouchOnlyTheNamedRecordAndIgnoreServerFieldsAndListKeys)
{
    const Json a = insert("GeneralNote", {{"noteTitle", "A"}, {"noteBody", "one"}});
    const Json b = insert("GeneralNote", {{"noteTitle", "B"}, {"noteBody", "two"}});
    // useWhere, useSort, useLimit and usePage are list keys and select nothing here; only
    // useUpdateWhere names the record. The _id, createdAt and unknown key in useData are ignored.
    const auto reply = put(
        QStringLiteral("common/updateOne"),
        {{"useModel", "GeneralNote"},
         {"useWhere", Json::object()},
         {"useSort", "noteTitle"},
         {"useLimit", 1000},
         {"usePage", 1},
         {"useMessage", "Note Info"},
         {"useData",
          {{"noteBody", "changed"}, {"_id", "000000000000000000000000"}, {"createdAt", "2000-01-01"}, {"bogus", 1}}},
         {"useUpdateWhere", a["_id"]}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    // The message is useMessage followed by "Updated Successfully".
    EXPECT_EQ(reply.body["message"], "Note Info Updated Successfully");
    const Json updated = byId("GeneralNote", a["_id"]);
    EXPECT_EQ(updated["noteBody"], "changed");
    EXPECT_EQ(updated["_id"], a["_id"]);
    EXPECT_EQ(updated["createdAt"], a["createdAt"]);
    // The stamps compare as texts because the fixed-width UTC form sorts in time order; equality
    // is allowed when both writes fall in the same millisecond.
    EXPECT_GE(updated["updatedAt"].get<std::string>(), a["updatedAt"].get<std::string>());
    EXPECT_FALSE(updated.contains("bogus"));
    EXPECT_EQ(byId("GeneralNote", b["_id"])["noteBody"], "two");

    // An id that names no record is refused with 406.
    const auto missing = put(QStringLiteral("common/updateOne"),
                             {{"useModel", "GeneralNote"}, {"useData", {{"noteBody", "x"}}}, {"useUpdateWhere", "0"}});
    EXPECT_EQ(missing.status, 406);
}

TEST_F(Writes, DeleteIsSoftAndLiveListsNoLongerShowTheRecord)
{
    const Json note = insert("GeneralNote", {{"noteTitle", "Bin me"}});
    // A delete is an update of status to 0 with isDelete set, which changes the message to
    // "Deleted Successfully".
    const auto reply = put(QStringLiteral("common/updateOne"), {{"useModel", "GeneralNote"},
                                                                {"useMessage", "Note Info"},
                                                                {"useData", {{"status", 0}}},
                                                                {"useUpdateWhere", note["_id"]},
                                                                {"skipMiddleWare", true},
                                                                {"isDelete", true}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body["message"], "Note Info Deleted Successfully");
    // The record is still stored, now with status 0.
    EXPECT_EQ(byId("GeneralNote", note["_id"])["status"], 0);
    // A live list asks for status 1, so the deleted note is not in it.
    for (const Json &live : docs({{"useModel", "GeneralNote"}, {"useWhere", {{"status", 1}}}}))
        EXPECT_NE(live["_id"], note["_id"]);
}

TEST_F(Writes, PasswordsStillSignInAfterAnEditThatLeavesThemOut)
{
    const Json staff = insert(
        "AdminStaff",
        {{"staffName", "Neha"}, {"staffContact", "9123456780"}, {"staffPassword", "s3cret-pass"}, {"accessLevel", ""}});
    // The inserted record comes back without its password.
    EXPECT_FALSE(staff.contains("staffPassword"));
    const auto demo = server->demoAccount();
    // Signs in at the demo club by its master contact, with the staff contact as the user name.
    const auto signIn = [&] {
        return server->call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                             {"regContact", demo.masterContact.toStdString()},
                                                             {"loginUserName", "9123456780"},
                                                             {"loginPassword", "s3cret-pass"}});
    };
    // On failure, signIn runs a second time to print its reply.
    EXPECT_EQ(signIn().status, 200) << signIn().body.dump();
    // An edit without the password, or with an empty one, keeps the password as it was.
    for (const Json &data : {Json{{"staffName", "Neha R"}}, Json{{"staffName", "Neha"}, {"staffPassword", ""}}}) {
        ASSERT_EQ(put(QStringLiteral("common/updateOne"),
                      {{"useModel", "AdminStaff"}, {"useData", data}, {"useUpdateWhere", staff["_id"]}})
                      .status,
                  200);
        EXPECT_EQ(signIn().status, 200) << data.dump();
    }
    // A second login with the same contact would make sign-in ambiguous.
    EXPECT_EQ(post(QStringLiteral("common/insertOne"),
                   {{"useModel", "AdminStaff"}, {"useData", {{"staffContact", "9123456780"}}}})
                  .status,
              406);
}

TEST(StandinPasswords, AreStoredAsSaltedHashesThatAnEditSendingTheHashKeeps)
{
    // Builds documents with the schema functions directly, with no server, to inspect the stored
    // hash.
    standin::Club club("club_passwords", standin::IdSource());
    const standin::CollectionSchema &staffSchema = *standin::findSchema("AdminStaff");
    Json staff = standin::buildDocument(staffSchema, {{"staffPassword", "s3cret-pass"}}, club, 0);
    const std::string stored = staff["staffPassword"];
    // rfind at position 0 matches the prefix only at the start, so this checks that the stored
    // text begins with it.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u) << stored;
    EXPECT_TRUE(standin::crypto::verifyPassword("s3cret-pass", stored));
    EXPECT_NE(standin::buildDocument(staffSchema, {{"staffPassword", "s3cret-pass"}}, club, 0)["staffPassword"], stored)
        << "each hash has its own salt";
    // An edit that sends the stored hash back leaves the field equal to that hash rather than
    // hashing it again.
    standin::applyUpdate(staffSchema, staff, {{"staffPassword", stored}}, club, 0);
    EXPECT_EQ(staff["staffPassword"], stored);
}

TEST_F(Writes, TypeDataAnswersTheDistinctTextsOfTheMatchingRecords)
{
    // Four members are saved, two of them with the same occupation.
    for (const char *occupation : {"Teacher", "Tea Taster", "Teacher", "Doctor"})
        post(QStringLiteral("custom/saveNewMember"), {{"status", "1"}, {"memberOccupation", occupation}});
    const auto reply = post(QStringLiteral("common/typeData"),
                            {{"textId", "memberOccupation"},
                             {"useModel", "MemberInfo"},
                             {"useWhere", {{"memberOccupation", {{"$regex", "tea"}, {"$options", "i"}}}}},
                             {"useMessage", "Type Data"}});
    // The regex "tea" ignores case and matches Teacher twice and Tea Taster once. "Doctor" does
    // not match, and the duplicate Teacher is answered only once.
    EXPECT_EQ(reply.body["data"], Json({"Teacher", "Tea Taster"}));
    // Asking for memberPassword is refused with 406.
    EXPECT_EQ(
        post(QStringLiteral("common/typeData"), {{"textId", "memberPassword"}, {"useModel", "MemberInfo"}}).status,
        406);
}

}  // namespace
}  // namespace ferrowin::test
