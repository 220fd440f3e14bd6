// The demo club read back by the client's own records: every collection and every purpose-made
// answer must decode strictly, so a screen built on the stand-in meets the keys and kinds the
// real server sends.
#include "support/standin_fixture.h"

#include "app/dataModels/access_controls.h"
#include "app/dataModels/attendance.h"
#include "app/dataModels/business_info.h"
#include "app/dataModels/dashboard_data.h"
#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"
#include "app/dataModels/general_notes.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/master_version.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/member_info.h"
#include "app/dataModels/member_measurement.h"
#include "app/dataModels/member_media.h"
#include "app/dataModels/member_subscription.h"
#include "app/dataModels/member_transaction.h"
#include "app/dataModels/payment_methods.h"
#include "app/dataModels/payment_transaction.h"
#include "app/dataModels/pdf_buffer.h"
#include "app/dataModels/purpose.h"
#include "app/dataModels/single_staff_info.h"
#include "app/dataModels/staff_info.h"

#include <functional>

namespace ferrowin::test {
namespace {

namespace m = ferrowin::models;

using DemoRecords = StandinSuite<>;

// Wraps a model's FromJson converter, which takes a string_view, in a function that takes the
// dumped text and answers how many records came out. The lambda captures the converter by value,
// so the std::function can outlive this call.
template <typename Converter>
std::function<qsizetype(const std::string &)> listOf(Converter converter)
{
    // The view is built over `text`, which lives until the converter returns, so the view never
    // outlives the bytes it points at.
    return [converter](const std::string &text) { return converter(std::string_view(text)).size(); };
}

// For each collection in the demo club, this fetches every document through the fixture's docs
// helper and feeds the JSON text to the decoder the client itself uses. It passes only if the
// decoder keeps every row, so a record the decoder rejects or skips shows up as a count mismatch.
TEST_F(DemoRecords, EveryCollectionDecodesWithTheClientsRecords)
{
    // Each server model name is paired with the client decoder for it. The name is both the
    // useModel sent and the label printed on any failure for that collection.
    const std::pair<const char *, std::function<qsizetype(const std::string &)>> collections[] = {
        {"MemberInfo", listOf(m::member_info::memberInfoFromJson)},
        {"MemberSubscription", listOf(m::member_subscription::memberSubscriptionFromJson)},
        {"MemberTransaction", listOf(m::member_transaction::memberTransactionFromJson)},
        {"MemberAttendance", listOf(m::attendance::attendanceFromJson)},
        {"MemberMeasurement", listOf(m::member_measurement::memberMeasurementFromJson)},
        {"MemberMedia", listOf(m::member_media::memberMediaFromJson)},
        {"GymPackage", listOf(m::gym_packages::gymPackagesFromJson)},
        {"PaymentMethod", listOf(m::payment_methods::paymentMethodsFromJson)},
        {"Purpose", listOf(m::purpose::purposeFromJson)},
        {"ExercisePlan", listOf(m::exercise_plan::exercisePlanFromJson)},
        {"Exercise", listOf(m::exercise::exerciseFromJson2)},
        {"GeneralNote", listOf(m::general_notes::generalNotesFromJson)},
        {"AccessLevel", listOf(m::access_controls::accessControlsFromJson)},
        {"AdminStaff", listOf(m::staff_info::staffInfoFromJson)},
    };
    for (const auto &[model, decode] : collections) {
        // An empty useWhere object names no field to match, so nothing narrows the collection.
        const Json found = docs({{"useModel", model}, {"useWhere", Json::object()}});
        // An empty collection would pass the count check below with 0 == 0, so emptiness is
        // refused on its own.
        EXPECT_FALSE(found.empty()) << model;
        // A decoder that throws on an unexpected key or kind becomes a failure labelled with the
        // model. The loop then goes on, so the other collections are still checked.
        try {
            // The decoded count must equal the array's length. For example, 12 documents sent and
            // 11 decoded fails here.
            EXPECT_EQ(decode(found.dump()), static_cast<qsizetype>(found.size())) << model;
        } catch (const std::exception &error) {
            ADD_FAILURE() << model << ": " << error.what();
        }
    }
}

// Each infoType of custom/aggregateMembers is asked twice: once for the rows and once with
// onlyCount. The two answers must agree. Every list must also be non-empty in the demo club and
// fit on a single page.
TEST_F(DemoRecords, EveryStatusListIsFilledAndDecodes)
{
    for (const char *infoType : {"activeSubs", "expiringSubs", "expiredSubs", "nonActiveSubs", "todaySubs",
                                 "pendingBalance", "birthday", "anniversary"}) {
        const auto reply =
            post(QStringLiteral("custom/aggregateMembers"), {{"infoType", infoType}, {"searchHelper", Json::object()}});
        // ASSERT ends the whole test on a non-200 reply, because the reads that follow assume
        // data.docs exists.
        ASSERT_EQ(reply.status, 200) << infoType;
        const Json rows = reply.body["data"]["docs"];
        EXPECT_FALSE(rows.empty()) << infoType;
        // hasNextPage false means every row arrived in this one reply, so the counts compared
        // below cover the whole list.
        EXPECT_EQ(reply.body["data"]["hasNextPage"], false);
        try {
            // Rows decode as member-and-subscription records. A throw is reported with the
            // infoType instead of ending the loop.
            EXPECT_EQ(m::member_and_subscriptions::memberAndSubscriptionsFromJson(std::string_view(rows.dump())).size(),
                      static_cast<qsizetype>(rows.size()));
        } catch (const std::exception &error) {
            ADD_FAILURE() << infoType << ": " << error.what();
        }
        // With onlyCount, data.docs holds a number instead of an array. That number must equal the
        // row count of the full request just made.
        const auto count =
            post(QStringLiteral("custom/aggregateMembers"), {{"infoType", infoType}, {"onlyCount", true}});
        EXPECT_EQ(count.body["data"]["docs"], rows.size()) << infoType;
    }
}

// Checks answers of endpoints that don't map to one plain collection, each with the decoder the
// client uses for it. The decodes helper turns a throwing decoder into a failure labelled with
// what was fetched, so one bad answer doesn't hide the rest.
TEST_F(DemoRecords, PurposeMadeAnswersDecode)
{
    // useLimit 1 fetches a single staff record. Its _id then fetches the same record through
    // getOne.
    const std::string staffId = post(QStringLiteral("common/getAll"), {{"useModel", "AdminStaff"}, {"useLimit", 1}})
                                    .body["data"]["docs"][0]["_id"];
    const auto decodes = [](const char *what, const std::function<void()> &decode) {
        try {
            decode();
        } catch (const std::exception &error) {
            ADD_FAILURE() << what << ": " << error.what();
        }
    };
    // getOne answers one object under data, not a docs array, which is why the single-record
    // decoder is used.
    const Json staff =
        post(QStringLiteral("common/getOne"), {{"useModel", "AdminStaff"}, {"useWhere", {{"_id", staffId}}}})
            .body["data"];
    decodes("staff", [&] { m::single_staff_info::singleStaffInfoFromJson(std::string_view(staff.dump())); });
    const Json business =
        post(QStringLiteral("common/getOne"), {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}})
            .body["data"];
    decodes("business", [&] { m::business_info::businessInfoFromJson(std::string_view(business.dump())); });
    // A new member's address starts from the club's, so the demo club has all of it.
    for (const char *key : {"address", "city", "state", "country", "pinCode"})
        EXPECT_FALSE(business.value(key, "").empty()) << key;
    // This is fetched with server->call and no token argument, unlike the post calls around it.
    const Json release = server->call(QStringLiteral("common/getSoftwareVersion"), Json::object()).body["data"];
    // The version record goes through masterVersionFromMap, fed the same JSON text as the other
    // decoders.
    decodes("release", [&] { m::master_version::masterVersionFromMap(std::string_view(release.dump())); });
    const Json dashboard = post(QStringLiteral("custom/dashboardData"), Json::object()).body["data"];
    // Decoding must succeed and must yield exactly 8 visitGraph entries; any other count fails.
    decodes("dashboard", [&] {
        EXPECT_EQ(m::dashboard_data::dashboardDataFromJson(std::string_view(dashboard.dump())).visitGraph().size(), 8);
    });
    // The demo club must show money collected and follow-ups for today. get<double> and get<int>
    // also require both values to be numbers.
    EXPECT_GT(dashboard["todayCollection"].get<double>(), 0);
    EXPECT_GT(dashboard["todayFollowUp"].get<int>(), 0);
    // Asks for Credit transactions with status 1, sorted by transDate. $and takes an array of
    // one-key conditions.
    const Json payments = post(QStringLiteral("custom/getPayments"),
                               {{"useModel", "MemberTransaction"},
                                {"useWhere", {{"$and", {{{"transType", "Credit"}}, {{"status", 1}}}}}},
                                {"useSort", "transDate"},
                                {"useLimit", 0}})
                              .body["data"]["docs"];
    // An empty array would decode without testing any field, so payments must exist.
    EXPECT_FALSE(payments.empty());
    decodes("payments", [&] { m::payment_transaction::paymentTransactionFromJson(std::string_view(payments.dump())); });
    // getMultipleAll runs each query in useData. The results are read back by position: records[0]
    // for payment methods and records[1] for master purposes.
    const Json records =
        post(QStringLiteral("common/getMultipleAll"),
             {{"useData",
               {{{"useModel", "PaymentMethod"}, {"useWhere", {{"status", 1}}}, {"useSort", "methodName"}},
                {{"useModel", "Purpose"},
                 {"useWhere", {{"$and", {{{"entryType", "MASTER"}}, {{"status", 1}}}}}},
                 {"useSort", "purposeName"}}}}})
            .body["data"];
    decodes("master lists", [&] {
        // The demo club is expected to hold exactly four active payment methods and four active
        // master purposes.
        EXPECT_EQ(
            m::payment_methods::paymentMethodsFromJson(std::string_view(records[0]["data"]["docs"].dump())).size(), 4);
        EXPECT_EQ(m::purpose::purposeFromJson(std::string_view(records[1]["data"]["docs"].dump())).size(), 4);
    });
}

// Asks share/getPdf for a member's profile and checks the buffer is a PDF in outline: its header,
// its end marker, and a startxref offset that lands on the xref table. It also checks that the one
// send request was logged as an email to the address given.
TEST_F(DemoRecords, DocumentsComeAsRealPdfBytes)
{
    // The first active member supplies both the selectedId and the useEmail that are sent.
    const Json member = docs({{"useModel", "MemberInfo"}, {"useWhere", {{"status", 1}}}, {"useLimit", 1}})[0];
    const auto reply = post(QStringLiteral("share/getPdf"), {{"callBack", "/dashboard/register-enquiry?tab=0"},
                                                             {"selectedId", member["_id"]},
                                                             {"selectedType", "profile"},
                                                             {"useEmail", member["memberEmail"]},
                                                             {"nowBalance", 0},
                                                             {"useThisEmail", "owner@mail.example"},
                                                             {"sendEmail", true}});
    // On failure the whole reply body is printed, so the server's message can be seen.
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const std::string text = reply.body["data"].dump();
    const auto buffer = m::pdf_buffer::pdfBufferFromJson(std::string_view(text));
    const QByteArray bytes = buffer.pdfServerBuffer().data();
    // A PDF header is "%PDF-1." followed by its minor version digit.
    EXPECT_TRUE(bytes.startsWith("%PDF-1."));
    // trimmed drops any newline after %%EOF, so trailing whitespace doesn't fail the check.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // The cross-reference table is where the trailer says it is.
    const qsizetype start = bytes.lastIndexOf("startxref\n") + 10;
    // The offset runs to the next newline. For example, "startxref\n1234\n%%EOF" makes start point
    // at '1' and gives xref 1234.
    const qsizetype xref = bytes.mid(start, bytes.indexOf('\n', start) - start).toLongLong();
    EXPECT_EQ(bytes.mid(xref, 4), QByteArray("xref"));
    // requestsTo answers the logged calls to this endpoint. Each entry's sent list holds the
    // messages the server recorded for that request.
    const auto logged = server->requestsTo(QStringLiteral("share/getPdf"));
    ASSERT_EQ(logged.size(), 1u);
    ASSERT_EQ(logged[0].sent.size(), 1u);
    // The one message goes by email to useThisEmail, not to the member's memberEmail.
    EXPECT_EQ(logged[0].sent[0]["channel"], "email");
    EXPECT_EQ(logged[0].sent[0]["to"], "owner@mail.example");
}

// Starts a second server with the Demo seed and compares its members, field by field, with the
// fixture's server. Any of these fields that differs between two starts fails the test.
TEST_F(DemoRecords, TheDemoClubIsTheSameOnEveryStart)
{
    StandinServer again(StandinServer::Seed::Demo);
    // The second server gets its own sign-in, and that token is passed to it explicitly.
    const QString otherToken = again.signIn();
    // Sorting by memberNo puts the same member at the same index on both servers.
    const Json body = {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useSort", "memberNo"}};
    Json first = docs(body);
    Json second = again.call(QStringLiteral("common/getAll"), body, otherToken).body["data"]["docs"];
    // ASSERT stops the test before indexing if the two lists differ in length.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        for (const char *key : {"memberName", "memberContact", "memberDob", "regNo", "status", "memberMarital"})
            EXPECT_EQ(first[i][key], second[i][key]) << i << " " << key;
}

}  // namespace
}  // namespace ferrowin::test
