#include "support/standin_fixture.h"

#include <httplib.h>

#include <QString>

#include <optional>

namespace ferrowin::test {
namespace {

using Secrets = StandinSuite<>;

// Where a reply carries a password hash, a one-time code or the server's own note of the sale
// behind a ledger entry: under its key, or as a stored hash under any key.
void findKeptBack(const Json &json, const std::string &at, std::vector<std::string> &found)
{
    // Flagged keys are recorded by path and their values are still searched, so a hash nested
    // under another key is caught as well.
    if (json.is_object()) {
        for (const auto &[key, value] : json.items()) {
            // The key's presence alone counts, whatever its value, even null or empty.
            if (key == "memberPassword" || key == "staffPassword" || key == "mailPass" || key == "otp"
                || key == "saleOf")
                found.push_back(at + "/" + key);
            findKeptBack(value, at + "/" + key, found);
        }
    } else if (json.is_array()) {
        // Array elements get their index as the path segment, e.g. "/docs/0/staffPassword".
        for (std::size_t i = 0; i < json.size(); ++i)
            findKeptBack(json[i], at + "/" + std::to_string(i), found);
    } else if (json.is_string() && json.get_ref<const std::string &>().rfind("pbkdf2-sha256$", 0) == 0) {
        found.push_back(at);
    }
}

// Every answer that holds staff, member or business records, embedded ones included.
TEST_F(Secrets, NoReplyCarriesAPasswordHashOrAOneTimeCode)
{
    // The first member of the default seed; an update case below changes its password.
    const Json member = docs({{"useModel", "MemberInfo"}, {"useLimit", 1}})[0]["_id"];
    // A login with a password, so a hashed staffPassword exists for the list and get cases to
    // leak.
    const Json login = insert("AdminStaff", {{"staffName", "Kiran"},
                                             {"staffContact", "9000055555"},
                                             {"staffPassword", "kiran-pass"},
                                             {"accessLevel", ""}})["_id"];
    const Json business =
        post(QStringLiteral("common/getOne"), {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}})
            .body["data"]["_id"];
    const auto all = [](const char *model) { return Json{{"useModel", model}}; };
    const auto one = [](const char *model, const Json &id) {
        return Json{{"useModel", model}, {"useWhere", {{"_id", id}}}};
    };
    const auto update = [](const char *model, const Json &id, const Json &data) {
        return Json{{"useModel", model}, {"useData", data}, {"useUpdateWhere", id}};
    };
    // Each case names an endpoint, its HTTP method and its body; the reads cover lists, single
    // records, several lists at once and records embedded in attendance and payments, and the
    // writes check what an insert or update sends back.
    const struct {
        const char *what;
        const char *endpoint;
        const char *method;
        Json body;
    } cases[] = {
        {"members", "common/getAll", "POST", all("MemberInfo")},
        {"logins", "common/getAll", "POST", all("AdminStaff")},
        {"business", "common/getAll", "POST", all("BusinessInfo")},
        {"attendance with its members", "common/getAll", "POST", all("MemberAttendance")},
        {"one member", "common/getOne", "POST", one("MemberInfo", member)},
        {"one login", "common/getOne", "POST", one("AdminStaff", login)},
        {"the business", "common/getOne", "POST", one("BusinessInfo", business)},
        {"several lists",
         "common/getMultipleAll",
         "POST",
         {{"useData", {all("MemberInfo"), all("AdminStaff"), all("BusinessInfo"), all("MemberAttendance")}}}},
        {"new login",
         "common/insertOne",
         "POST",
         {{"useModel", "AdminStaff"},
          {"useData", {{"staffName", "Asha"}, {"staffContact", "9000066666"}, {"staffPassword", "asha-pass"}}}}},
        {"new member, fetched",
         "common/insertOne/fetchOne",
         "POST",
         {{"useModel", "MemberInfo"}, {"useData", {{"memberName", "Dev"}, {"memberPassword", "dev-pass"}}}}},
        {"edited login", "common/updateOne", "PUT", update("AdminStaff", login, {{"staffPassword", "kiran-pass-2"}})},
        {"edited member", "common/updateOne", "PUT", update("MemberInfo", member, {{"memberPassword", "new-pass"}})},
        {"edited business", "common/updateOne", "PUT", update("BusinessInfo", business, {{"mailPass", "mail-pass"}})},
        {"new member form", "custom/saveNewMember", "POST", {{"memberName", "Ira"}, {"memberPassword", "ira-pass"}}},
        {"attendance mark",
         "custom/markAttendance",
         "POST",
         {{"memberId", member}, {"attendanceDate", "2024-03-05"}, {"status", 1}}},
        {"status list", "custom/aggregateMembers", "POST", {{"infoType", "expiredSubs"}}},
        {"payments with their members", "custom/getPayments", "POST", Json::object()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Goes through the server with the suite's token, as a signed-in client would.
        const auto reply = server->call(QString::fromUtf8(c.endpoint), c.body, token, QString::fromUtf8(c.method));
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        const Json &data = reply.body["data"];
        // A case passes only if it returned something to search, whether a bare record, a list or
        // a paged result with docs.
        const bool empty = data.is_null() || data.empty() || (data.contains("docs") && data["docs"].empty());
        EXPECT_FALSE(empty) << "nothing to look at";
        std::vector<std::string> found;
        findKeptBack(data, "", found);
        EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    }
}

// The test controls hand out the demo password, the logged bodies and tokens for any claims:
// another user of the machine must not reach them while a test runs.
TEST_F(Secrets, TheTestControlsAnswerOnlyTheSecretTheServerPrinted)
{
    // A plain HTTP client, so the control routes are reached without the suite's token or headers.
    httplib::Client client("127.0.0.1", server->port());
    const std::string secret = server->controlSecret();
    ASSERT_GE(secret.size(), 32u);
    // The wrong secret is one repeated letter chosen to differ from the real first character, so
    // it differs in content but not in length; the extra-character case fails a comparison that
    // checks only a prefix.
    const struct {
        const char *what;
        std::optional<std::string> secret;  // none: no header at all
    } refused[] = {
        {"no secret", std::nullopt},
        {"an empty secret", ""},
        {"a wrong secret of the same length", std::string(secret.size(), secret[0] == 'a' ? 'b' : 'a')},
        {"the secret with a character more", secret + "0"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        httplib::Headers headers;
        // The empty-secret case still sends the header, with an empty value.
        if (c.secret)
            headers.emplace("x-control-secret", *c.secret);
        for (const char *path : {"/__control/demo", "/__control/requests", "/__control/hashing"}) {
            const auto reply = client.Get(path, headers);
            ASSERT_TRUE(reply) << path;
            EXPECT_EQ(reply->status, 403) << path;
            // A refusal must not carry the demo password in its body either.
            EXPECT_EQ(reply->body.find(server->demoAccount().password.toStdString()), std::string::npos) << path;
        }
        const auto minted = client.Post("/__control/token", headers, R"({"_id":"x"})", "application/json");
        ASSERT_TRUE(minted);
        EXPECT_EQ(minted->status, 403);
        const auto faulted =
            client.Post("/__control/fault", headers, R"({"endpoint":"*","mode":"drop"})", "application/json");
        ASSERT_TRUE(faulted);
        EXPECT_EQ(faulted->status, 403);
    }
    // Had the refused drop fault been set on every endpoint, this ordinary call would fail.
    EXPECT_EQ(post(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}).status, 200)
        << "a refused fault was not set";
    // The real secret opens the same route, so the 403s above come from the secret and not from a
    // missing route.
    const auto demo = client.Get("/__control/demo", {{"x-control-secret", secret}});
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->status, 200);
}

}  // namespace
}  // namespace ferrowin::test
