#include "support/ctest_labels.h"
#include "support/standin_fixture.h"

#include "api.h"
#include "api_error.h"
#include "collection_access.h"
#include "documents.h"

#include <httplib.h>

#include <chrono>

namespace ferrowin::test {
namespace {

// Filters, sort and paging over a small, known set of packages and ledger entries.
class Queries : public StandinSuite<StandinServer::Seed::Empty> {
protected:
    // Runs once for the whole suite, so every test sees the same stored order. The base setup goes
    // first because insert needs the running server.
    static void SetUpTestSuite()
    {
        StandinSuite::SetUpTestSuite();
        // Both "Gold Monthly" and "gold annual" are stored, so case-insensitive regexes and
        // byte-order sorting can be told apart. Only Platinum is given status 0; the equality case
        // expects the other four to be stored with status 1.
        const Json packages[] = {
            {{"packageName", "Gold Monthly"},
             {"packageDurationUnit", "Months"},
             {"packageDuration", 1},
             {"packagePrice", 1000},
             {"packageGst", "NA"}},
            {{"packageName", "Silver Quarterly"},
             {"packageDurationUnit", "Months"},
             {"packageDuration", 3},
             {"packagePrice", 2700},
             {"packageGst", "IN"}},
            {{"packageName", "gold annual"},
             {"packageDurationUnit", "Months"},
             {"packageDuration", 12},
             {"packagePrice", 9000},
             {"packageGst", "EX"}},
            {{"packageName", "Trial (15 days)"},
             {"packageDurationUnit", "Days"},
             {"packageDuration", 15},
             {"packagePrice", 500},
             {"packageGst", "NA"}},
            {{"packageName", "Platinum"},
             {"packageDurationUnit", "Months"},
             {"packageDuration", 6},
             {"packagePrice", 5000},
             {"packageGst", "EX"},
             {"status", 0}},
        };
        for (const Json &package : packages)
            insert("GymPackage", package);
        // The five dates fall around 5 March: a minute before midnight, midnight itself, the
        // evening, the next midnight, and a bare date text. The date test expects the bare date
        // back as 2024-03-07T00:00:00.000Z.
        for (const char *date : {"2024-03-04T23:59:00.000Z", "2024-03-05T00:00:00.000Z", "2024-03-05T18:30:00.000Z",
                                 "2024-03-06T00:00:00.000Z", "2024-03-07"})
            insert("MemberTransaction",
                   {{"memberId", "m1"}, {"transDate", date}, {"transAmount", 100}, {"transType", "Credit"}});
    }

    // Pulls one field out of each doc, in reply order. Every doc is expected to hold a string
    // under key.
    static std::vector<std::string> names(const Json &docs, const char *key = "packageName")
    {
        std::vector<std::string> out;
        for (const Json &doc : docs)
            out.push_back(doc[key]);
        return out;
    }
    // useSort is sent only when given. With a null sort the filter test expects the docs back in
    // insertion order.
    static Json packages(const Json &where, const Json &sort = nullptr)
    {
        Json body = {{"useModel", "GymPackage"}, {"useWhere", where}};
        if (!sort.is_null())
            body["useSort"] = sort;
        return docs(body);
    }
};

using Names = std::vector<std::string>;

TEST_F(Queries, FiltersSelectTheMatchingDocumentsInStoredOrder)
{
    // Shared by the plain regex case and the nested $or case.
    const Json regex = {{"$regex", "gold"}, {"$options", "i"}};
    // Each case gives a label, a useWhere filter and the names expected, in stored order. A few
    // cases need reading. The text "3" matches the stored integer 3. A regex without $options
    // keeps its case, so only "gold annual" matches. An empty object as an $and term matches
    // everything.
    const struct {
        const char *what;
        Json where;
        Names expected;
    } cases[] = {
        {"empty filter",
         Json::object(),
         {"Gold Monthly", "Silver Quarterly", "gold annual", "Trial (15 days)", "Platinum"}},
        {"equality", {{"status", 1}}, {"Gold Monthly", "Silver Quarterly", "gold annual", "Trial (15 days)"}},
        {"form text cast into the stored integer", {{"packageDuration", "3"}}, {"Silver Quarterly"}},
        {"regex with options i", {{"packageName", regex}}, {"Gold Monthly", "gold annual"}},
        {"regex without options is case-sensitive", {{"packageName", {{"$regex", "gold"}}}}, {"gold annual"}},
        {"escaped regex matches literally",
         {{"packageName", {{"$regex", "Trial \\(15"}, {"$options", "i"}}}},
         {"Trial (15 days)"}},
        {"$ne", {{"status", {{"$ne", 0}}}}, {"Gold Monthly", "Silver Quarterly", "gold annual", "Trial (15 days)"}},
        {"$and",
         {{"$and", {{{"packageDurationUnit", "Months"}}, {{"status", 1}}}}},
         {"Gold Monthly", "Silver Quarterly", "gold annual"}},
        {"$or",
         {{"$or", {{{"packageGst", "IN"}}, {{"packageDuration", 15}}}}},
         {"Silver Quarterly", "Trial (15 days)"}},
        {"$gte and $lte on numbers",
         {{"packagePrice", {{"$gte", 1000}, {"$lte", 5000}}}},
         {"Gold Monthly", "Silver Quarterly", "Platinum"}},
        {"$or nested in $and with an empty term",
         {{"$and", {Json::object(), {{"$or", {{{"packageName", regex}}, {{"packageGst", "IN"}}}}}, {{"status", 1}}}}},
         {"Gold Monthly", "Silver Quarterly", "gold annual"}},
    };
    // The label after << identifies a failing case, since all cases run inside one test.
    for (const auto &c : cases)
        EXPECT_EQ(names(packages(c.where)), c.expected) << c.what;
}

// Attaches the timezone label to the date test declared below.
FERROWIN_TEST_LABEL(Queries, DateTextsCompareWithStoredDateTimesByCalendarDate, timezone);

TEST_F(Queries, DateTextsCompareWithStoredDateTimesByCalendarDate)
{
    auto dates = [](const Json &where) {
        return names(docs({{"useModel", "MemberTransaction"}, {"useWhere", where}}), "transDate");
    };
    // These are the only entries dated 5 March in UTC. The 23:59 entry on the 4th and the midnight
    // entry on the 6th fall outside.
    const Names fifth = {"2024-03-05T00:00:00.000Z", "2024-03-05T18:30:00.000Z"};
    // $gte and $lte against the same bare date both hold for any time on that day. So a bare date
    // compares by calendar date, not as a single midnight instant.
    EXPECT_EQ(dates({{"$and", {{{"transDate", {{"$gte", "2024-03-05"}}}}, {{"transDate", {{"$lte", "2024-03-05"}}}}}}}),
              fifth);
    // Equality with a bare date also matches the whole day.
    EXPECT_EQ(dates({{"transDate", "2024-03-05"}}), fifth);
    // A full date-time text compares exactly. Noon on the 5th drops that day's midnight entry but
    // keeps the 18:30 one, and the bare "2024-03-07" comes back as midnight UTC.
    EXPECT_EQ(dates({{"transDate", {{"$gte", "2024-03-05T12:00:00.000Z"}}}}),
              (Names{"2024-03-05T18:30:00.000Z", "2024-03-06T00:00:00.000Z", "2024-03-07T00:00:00.000Z"}));
    // Only the entry on the 4th is strictly before the calendar date of the 5th.
    EXPECT_EQ(dates({{"transDate", {{"$lt", "2024-03-05"}}}}), Names{"2024-03-04T23:59:00.000Z"});
}

TEST_F(Queries, SortTakesAFieldNameOrAMapOfDirections)
{
    // A "-" prefix or -1 sorts descending. Names sort by byte, so "gold annual" comes after every
    // capitalised name. In the last case, Months sorts before Days because the order is
    // descending. Within Months the names run Gold Monthly, Platinum, Silver Quarterly, gold
    // annual, and Trial comes last. In the packageGst case, EX comes first with prices 9000 then
    // 5000, then IN, then NA with prices 1000 then 500.
    const struct {
        Json sort;
        Names expected;
    } cases[] = {
        {"packageName", {"Gold Monthly", "Platinum", "Silver Quarterly", "Trial (15 days)", "gold annual"}},
        {"-packagePrice", {"gold annual", "Platinum", "Silver Quarterly", "Gold Monthly", "Trial (15 days)"}},
        {{{"packagePrice", -1}}, {"gold annual", "Platinum", "Silver Quarterly", "Gold Monthly", "Trial (15 days)"}},
        {{{"packageGst", 1}, {"packagePrice", -1}},
         {"gold annual", "Platinum", "Silver Quarterly", "Gold Monthly", "Trial (15 days)"}},
        {{{"packageDurationUnit", -1}, {"packageName", 1}},
         {"Gold Monthly", "Platinum", "Silver Quarterly", "gold annual", "Trial (15 days)"}},
    };
    // Failures are labelled with the sort value, since a case has no separate label.
    for (const auto &c : cases)
        EXPECT_EQ(names(packages(Json::object(), c.sort)), c.expected) << c.sort.dump();
}

TEST_F(Queries, PagingCountsPagesFromOneAndNoLimitMeansEverything)
{
    // Posts directly rather than through the packages helper, to see the whole data object and not
    // just docs. Sorting by name makes the pages deterministic: Gold Monthly, Platinum, Silver
    // Quarterly, Trial (15 days), gold annual.
    auto page = [](const Json &limit, const Json &number) {
        Json body = {{"useModel", "GymPackage"}, {"useWhere", Json::object()}, {"useSort", "packageName"}};
        if (!limit.is_null())
            body["useLimit"] = limit;
        if (!number.is_null())
            body["usePage"] = number;
        const auto reply = post(QStringLiteral("common/getAll"), body);
        EXPECT_EQ(reply.status, 200);
        return reply.body["data"];
    };
    // With a limit of 2, the five packages fill pages 1 to 3. Page 3 holds the one left over and
    // page 4 is empty. A string "2" counts as 2, and a missing page means page 1. A limit of 0 or
    // no limit returns every doc with no next page, whatever page is asked.
    const struct {
        Json limit, number;
        Names names;
        bool hasNextPage;
        Json nextPage;
    } cases[] = {
        {2, 1, {"Gold Monthly", "Platinum"}, true, 2},
        {"2", "2", {"Silver Quarterly", "Trial (15 days)"}, true, 3},
        {2, 3, {"gold annual"}, false, nullptr},
        {2, 4, {}, false, nullptr},
        {2, nullptr, {"Gold Monthly", "Platinum"}, true, 2},
        {0, 2, {"Gold Monthly", "Platinum", "Silver Quarterly", "Trial (15 days)", "gold annual"}, false, nullptr},
        {nullptr,
         nullptr,
         {"Gold Monthly", "Platinum", "Silver Quarterly", "Trial (15 days)", "gold annual"},
         false,
         nullptr},
    };
    for (const auto &c : cases) {
        const Json data = page(c.limit, c.number);
        const std::string label = "limit " + c.limit.dump() + " page " + c.number.dump();
        EXPECT_EQ(names(data["docs"]), c.names) << label;
        EXPECT_EQ(data["hasNextPage"], c.hasNextPage) << label;
        // nextPage is null whenever hasNextPage is false.
        EXPECT_EQ(data["nextPage"], c.nextPage) << label;
        // The first two keys of data, in the Json object's iteration order, must be docs and
        // hasNextPage.
        EXPECT_EQ(std::vector<std::string>({data.begin().key(), std::next(data.begin()).key()}),
                  (std::vector<std::string>{"docs", "hasNextPage"}));
    }
}

TEST_F(Queries, QueriesThatCannotRunAreRefusedAsNotAcceptable)
{
    // Every one of these is refused rather than run. The list covers code to execute ($where,
    // $function), an unbalanced pattern, a 300-character pattern, an empty $or, and a text bound
    // on a numeric field. It also covers lookahead, a backreference, a nested repeat, an unknown
    // option, a non-text option and a $in list of 1001 values.
    const Json wheres[] = {
        {{"$where", "sleep(1000)"}},
        {{"packageName", {{"$regex", "("}}}},
        {{"packageName", {{"$regex", std::string(300, 'a')}}}},
        {{"$or", Json::array()}},
        {{"packagePrice", {{"$gte", "cheap"}}}},
        {{"packageName", {{"$function", "x"}}}},
        // What a linear-time engine does not do: look around, refer back.
        {{"packageName", {{"$regex", "(?=Gold)"}}}},
        {{"packageName", {{"$regex", "(G)\\1"}}}},
        {{"packageName", {{"$regex", "a{1000}{1000}"}}}},
        {{"packageName", {{"$regex", "gold"}, {"$options", "x"}}}},
        {{"packageName", {{"$regex", "gold"}, {"$options", 1}}}},
        {{"packageName", {{"$in", Json(std::vector<int>(1001, 1))}}}},
    };
    for (const Json &where : wheres) {
        const auto reply = post(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}, {"useWhere", where}});
        EXPECT_EQ(reply.status, 406) << where.dump();
        // rfind at position 0 succeeds only when the message starts with the prefix.
        EXPECT_EQ(reply.body.value("message", "").rfind("NotAcceptableError: ", 0), 0u) << reply.body.dump();
    }
    // A model name outside the known schemas is refused the same way, even without a filter.
    const auto unknown = post(QStringLiteral("common/getAll"), {{"useModel", "system.users"}});
    EXPECT_EQ(unknown.status, 406);
}

TEST_F(Queries, FiltersNestedBeyondTheBoundOrPagesBeyondItAreRefusedWithTheReason)
{
    // Wraps the status filter in a one-term $and, levels times. So nested(16) has sixteen $and
    // levels above the leaf.
    auto nested = [](int levels) {
        Json where = {{"status", 1}};
        for (int i = 0; i < levels; ++i)
            where = {{"$and", Json::array({where})}};
        return where;
    };
    // Sixteen levels still run and return the four status-1 packages.
    EXPECT_EQ(packages(nested(16)).size(), 4u) << "sixteen levels are within the bound";
    std::string manyFields;
    // Builds 33 space-separated field names, one more than the 32 allowed.
    for (int i = 0; i < 33; ++i)
        manyFields += "field" + std::to_string(i) + " ";
    // Each case expects the exact reason. A limit must be a whole number within ±100000 and a page
    // within ±1000000. This rejects -1e300, 1e18 and 2.5 as limits, and 1e18 as a page. The $or
    // list holds 1001 empty terms, one past the 1000 allowed.
    const struct {
        const char *what;
        Json body;
        const char *message;
    } cases[] = {
        {"seventeen levels", {{"useWhere", nested(17)}}, "The filter nests more than 16 levels deep"},
        {"a huge negative limit", {{"useLimit", -1e300}}, "\"useLimit\" must be a whole number from -100000 to 100000"},
        {"a limit and page past any list",
         {{"useLimit", 1e18}, {"usePage", 11}},
         "\"useLimit\" must be a whole number from -100000 to 100000"},
        {"a page past any list",
         {{"useLimit", 2}, {"usePage", 1e18}},
         "\"usePage\" must be a whole number from -1000000 to 1000000"},
        {"a part of a page", {{"useLimit", 2.5}}, "\"useLimit\" must be a whole number from -100000 to 100000"},
        {"too many filters in a list",
         {{"useWhere", {{"$or", Json(std::vector<Json>(1001, Json::object()))}}}},
         "The filter has more than 1000 terms"},
        {"too many sort fields", {{"useSort", manyFields}}, "\"useSort\" names more than 32 fields"},
    };
    for (const auto &c : cases) {
        Json body = c.body;
        // useModel is set on every body, so the field under test is the only thing that differs.
        body["useModel"] = "GymPackage";
        const auto reply = post(QStringLiteral("common/getAll"), body);
        EXPECT_EQ(reply.status, 406) << c.what;
        EXPECT_EQ(reply.body.value("message", ""), std::string("NotAcceptableError: ") + c.message) << c.what;
    }
    // Deeper than any form or filter: refused before anything walks it, and the server goes on.
    // Written as text, since writing a value that deep would recurse here.
    std::string deep = R"({"useModel":"GymPackage","useWhere":)";
    // 20000 opening levels, closed by the matching loop below, far past the 64-level body bound.
    for (int i = 0; i < 20000; ++i)
        deep += R"({"$and":[)";
    deep += R"({"status":1})";
    for (int i = 0; i < 20000; ++i)
        deep += "]}";
    deep += "}";
    // Sends the raw text through httplib to the same API path, carrying the suite's bearer token.
    httplib::Client client("127.0.0.1", server->port());
    httplib::Headers headers = {{"authorization", "Bearer " + token.toStdString()}};
    const auto refused = client.Post("/ferrowin/_api/common/getAll", headers, deep, "application/json");
    ASSERT_TRUE(refused);
    // The reply is 400, not 406: the body itself is refused before it is read as a query.
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(Json::parse(refused->body, nullptr, false).value("message", ""), "Body nests more than 64 levels deep");
    // The server still answers afterwards and returns all five packages.
    EXPECT_EQ(packages(Json::object()).size(), 5u);
}

TEST_F(Queries, PatternsTakeTimeInLineWithTheTextAndKeepTheirOptions)
{
    // A backtracking engine would never finish these patterns on these texts (2^64 ways to
    // split the title; a stack per character of the note), so the suite's time limit catches
    // one; a linear-time engine answers at once on any machine.
    const std::string note = std::string(200'000, 'a');
    // The title is 64 'a's followed by '!', so ^(a+)+$ can never match. The body is 200000 'a's
    // with no 'c'.
    insert("GeneralNote", {{"noteTitle", std::string(64, 'a') + "!"}, {"noteBody", note}});
    insert("GeneralNote", {{"noteTitle", "Two lines"}, {"noteBody", "first line\nSecond line"}});
    const auto notes = [](const Json &where) {
        return names(docs({{"useModel", "GeneralNote"}, {"useWhere", where}}), "noteTitle");
    };
    // Both terms must hold. The title starts with 'a', but the body has no 'c', so nothing
    // matches.
    EXPECT_EQ(notes({{"noteTitle", {{"$regex", "^a"}}}, {"noteBody", {{"$regex", "a*c"}}}}), Names{});
    EXPECT_EQ(notes({{"noteTitle", {{"$regex", "^(a+)+$"}}}}), Names{});
    // Option m lets ^ match after the newline, and i matches "Second" against "second".
    EXPECT_EQ(notes({{"noteBody", {{"$regex", "^second"}, {"$options", "im"}}}}), Names{"Two lines"});
    EXPECT_EQ(notes({{"noteBody", {{"$regex", "^second"}, {"$options", "i"}}}}), Names{}) << "^ is the text's start";
    // Option s lets the dot match the newline between the two lines. Without it, the next check
    // finds nothing.
    EXPECT_EQ(notes({{"noteBody", {{"$regex", "line.Second"}, {"$options", "s"}}}}), Names{"Two lines"});
    EXPECT_EQ(notes({{"noteBody", {{"$regex", "line.Second"}}}}), Names{});
}

// A request's queries have a time; past it the request is refused, and the lock it holds goes to
// the next one.
TEST(StandinQueryTime, AQueryPastItsTimeIsRefused)
{
    // Builds the server state and one club directly, with no HTTP server, and adds three notes.
    standin::ServerState state(std::nullopt);
    standin::Club &club = state.clubs.create("club_time");
    for (int i = 0; i < 3; ++i)
        club.add("GeneralNote",
                 standin::buildDocument(*standin::findSchema("GeneralNote"), {{"noteTitle", "n"}}, club, 0));
    const Json body = Json::object();
    standin::Call call{state, "common/getAll", body, 0, {}};
    // selectDocuments reads from the club set on the call.
    call.club = &club;
    // Before the deadline is set, all three notes come back.
    EXPECT_EQ(standin::selectDocuments(call, *standin::findSchema("GeneralNote"), nullptr, nullptr).size(), 3u);
    // A deadline one millisecond in the past, so the next selection must be refused.
    call.deadline = standin::Deadline::after(std::chrono::milliseconds(-1));
    try {
        standin::selectDocuments(call, *standin::findSchema("GeneralNote"), nullptr, nullptr);
        // Reached only when selectDocuments returns instead of throwing.
        ADD_FAILURE() << "no refusal";
    } catch (const standin::ApiError &error) {
        EXPECT_EQ(error.status(), 406);
        EXPECT_STREQ(error.what(), "NotAcceptableError: The query took too long; narrow it down");
    }
}

TEST_F(Queries, GetOneAnswersTheFirstMatchOrNull)
{
    const auto found =
        post(QStringLiteral("common/getOne"),
             {{"useModel", "GymPackage"}, {"useWhere", {{"packageGst", "EX"}}}, {"useMessage", "Pack Info"}});
    // Platinum also has packageGst "EX", but "gold annual" is the first match in stored order.
    // useMessage becomes the prefix of the success message.
    EXPECT_EQ(found.body["data"]["packageName"], "gold annual");
    EXPECT_EQ(found.body["message"], "Pack Info Fetched Successfully");
    const auto missing =
        post(QStringLiteral("common/getOne"), {{"useModel", "GymPackage"}, {"useWhere", {{"packageGst", "XX"}}}});
    // No match is still a success, with null data.
    EXPECT_EQ(missing.status, 200);
    EXPECT_TRUE(missing.body["data"].is_null());
}

TEST_F(Queries, GetMultipleAllAnswersOnePagedReplyPerRequestInOrder)
{
    const auto reply =
        post(QStringLiteral("common/getMultipleAll"),
             {{"useData",
               {{{"useModel", "GymPackage"}, {"useWhere", {{"packageGst", "NA"}}}, {"useSort", "packageName"}},
                {{"useModel", "PaymentMethod"}, {"useWhere", {{"status", 1}}}, {"useSort", "methodName"}}}}});
    ASSERT_EQ(reply.status, 200);
    // The reply holds one entry per request, in request order, each with its own paged data.
    ASSERT_EQ(reply.body["data"].size(), 2u);
    EXPECT_EQ(names(reply.body["data"][0]["data"]["docs"]), (Names{"Gold Monthly", "Trial (15 days)"}));
    // No PaymentMethod docs are expected, since the suite inserts none.
    EXPECT_TRUE(reply.body["data"][1]["data"]["docs"].empty());
}

}  // namespace
}  // namespace ferrowin::test
