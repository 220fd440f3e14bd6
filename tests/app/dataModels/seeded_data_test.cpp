#include "support/record_samples.h"

#include "support/standin_harness.h"

#include <gtest/gtest.h>

#include <set>

namespace ferrowin::models::testing {
namespace {

// The two fields written as a date keep only the day of what the server sent.
bool isDateOnlyKey(std::string_view key)
{
    return key == "creationDate" || key == "date";
}

// Every value a record writes is the value the server sent under that key.
void expectWrittenAsServed(const Json &written, const Json &served, const std::string &at)
{
    SCOPED_TRACE(at);
    // Only the keys the record wrote are walked, so served keys that a record leaves out pass,
    // while a written key the server never sent fails.
    if (written.is_object()) {
        ASSERT_TRUE(served.is_object());
        for (const auto &[key, value] : written.items()) {
            ASSERT_TRUE(served.contains(key)) << key;
            // rfind(value, 0) == 0 means the served text starts with the written text: served
            // "2024-01-02T03:04:05.000Z" and written "2024-01-02" pass.
            if (isDateOnlyKey(key) && value.is_string())
                EXPECT_EQ(served[key].get<std::string>().rfind(value.get<std::string>(), 0), 0u) << key;
            else
                expectWrittenAsServed(value, served[key], at + "/" + key);
        }
    } else if (written.is_array()) {
        ASSERT_TRUE(served.is_array());
        // Arrays must match in length and order, so a record that drops or reorders elements fails
        // here.
        ASSERT_EQ(written.size(), served.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            expectWrittenAsServed(written[i], served[i], at + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(written, served);
    }
}

struct SeededQuery {
    const char *file;  // the record file whose converter reads the answer
    const char *endpoint;
    Json body;
    // A JSON pointer, used both by nlohmann's json_pointer to pick the served value and by
    // simdjson's at_pointer to pick the element handed to the converter.
    const char *answer;  // where the records stand in the reply
};

class SeededDataTest : public ::testing::Test {
protected:
    test::StandinServer server;
};

// The demo club's data, as the server answers each record's query, decodes with the
// record's converter from the reply's own parsed element, as the server client hands it.
TEST_F(SeededDataTest, EveryCollectionDecodes)
{
    ASSERT_TRUE(server.isRunning());
    const QString token = server.signIn();
    // The getOne and getPdf queries below need a staff id and a member id, so both collections
    // must be non-empty before the query list is built.
    const Json members = server.call("common/getAll", {{"useModel", "MemberInfo"}}, token).body;
    ASSERT_FALSE(members["data"]["docs"].empty());
    const Json staff = server.call("common/getAll", {{"useModel", "AdminStaff"}}, token).body;
    ASSERT_FALSE(staff["data"]["docs"].empty());

    const auto collection = [](const char *file, const char *model) {
        return SeededQuery{file, "common/getAll", {{"useModel", model}}, "/data/docs"};
    };
    std::vector<SeededQuery> queries{
        collection("member_info", "MemberInfo"),
        collection("gym_packages", "GymPackage"),
        collection("member_subscription", "MemberSubscription"),
        collection("payment_methods", "PaymentMethod"),
        collection("member_transaction", "MemberTransaction"),
        collection("attendance", "MemberAttendance"),
        collection("member_measurement", "MemberMeasurement"),
        collection("member_media", "MemberMedia"),
        collection("purpose", "Purpose"),
        collection("exercise_plan", "ExercisePlan"),
        collection("exercise", "Exercise"),
        collection("general_notes", "GeneralNote"),
        collection("access_controls", "AccessLevel"),
        collection("staff_info", "AdminStaff"),
        {"payment_transaction", "custom/getPayments", Json::object(), "/data/docs"},
        {"single_staff_info",
         "common/getOne",
         {{"useModel", "AdminStaff"}, {"useWhere", {{"_id", staff["data"]["docs"][0]["_id"]}}}},
         "/data"},
        {"business_info", "common/getOne", {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}}, "/data"},
        {"master_version", "common/getSoftwareVersion", Json::object(), "/data"},
        {"dashboard_data", "custom/dashboardData", Json::object(), "/data"},
        {"pdf_buffer",
         "share/getPdf",
         {{"selectedType", "profile"}, {"selectedId", members["data"]["docs"][0]["_id"]}},
         "/data"},
    };
    // Eight lists are served by one endpoint and read by one converter; that file counts as
    // covered if any one of the lists is non-empty.
    for (const char *list : {"activeSubs", "expiringSubs", "expiredSubs", "nonActiveSubs", "todaySubs",
                             "pendingBalance", "birthday", "anniversary"})
        queries.push_back({"member_and_subscriptions", "custom/aggregateMembers", {{"infoType", list}}, "/data/docs"});

    std::set<std::string> filesWithRecords;
    for (const SeededQuery &query : queries) {
        SCOPED_TRACE(std::string(query.endpoint) + " " + query.body.dump());
        const test::StandinServer::Reply reply = server.call(query.endpoint, query.body, token);
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        const Json &served = reply.body[Json::json_pointer(query.answer)];
        // An empty list shows nothing about a converter, so it is neither decoded nor counted as
        // coverage for its file.
        if (served.is_array() && served.empty())
            continue;
        filesWithRecords.insert(query.file);

        // The reply is dumped and parsed again with simdjson, so the converter receives an element
        // that lies inside a whole reply, as the server client hands it over.
        const std::string text = reply.body.dump();
        simdjson::dom::parser parser;
        simdjson::dom::element answer;
        ASSERT_EQ(parser.parse(text).at_pointer(query.answer).get(answer), simdjson::SUCCESS);
        Json written;
        try {
            // Only RecordError is caught and turned into a failure that carries its message; any
            // other exception escapes the test.
            written = recordSample(query.file).decodeElement(answer);
        } catch (const RecordError &error) {
            FAIL() << error.what();
        }
        expectWrittenAsServed(written, served, query.file);
    }
    // Every record file has seeded records to read.
    for (const RecordSample &sample : recordSamples())
        EXPECT_TRUE(filesWithRecords.contains(sample.name)) << sample.name << " has no seeded records";
}

}  // namespace
}  // namespace ferrowin::models::testing
