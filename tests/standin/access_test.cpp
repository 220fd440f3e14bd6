/*
 * Drives the server behind the StandinSuite fixture through sign-in, sign-up, password recovery
 * and the token-guarded endpoints, checking status codes and the exact refusal messages. The
 * fixture supplies the server, a token for its demo login at the administrator level, and helpers
 * such as post, put, insert and docs for setting up and reading records. server->call takes an
 * explicit token, or none. claimsOf and lastSent read what the server issued or recorded, so tests
 * can compare token claims and one-time codes that never appear in reply bodies.
 */
#include "support/standin_fixture.h"

#include "crypto.h"

namespace ferrowin::test {
namespace {

// The message for a missing or malformed token on any guarded endpoint, compared in full.
constexpr const char *kMalformed =
    "FastifyError [FST_JWT_AUTHORIZATION_TOKEN_INVALID]: Authorization token is invalid: The token is malformed.";

using Access = StandinSuite<>;

// Reads a token's claims by Base64url-decoding its middle part, without checking the signature;
// anything but exactly three dot-separated parts, or a middle part that fails to decode, gives a
// null Json.
Json claimsOf(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return nullptr;
    std::string payload;
    if (!standin::crypto::base64UrlDecode(parts[1].toStdString(), payload))
        return nullptr;
    // Parse is told not to throw, so bad JSON yields a value that is not an object, and callers
    // test is_object before relying on it.
    return Json::parse(payload, nullptr, false);
}

// The one message that the last logged request "sent", as the server recorded it.
Json lastSent(const StandinServer &server, const QString &endpoint)
{
    const auto logged = server.requestsTo(endpoint);
    // A non-fatal check: a missing log fails the test, but the caller still gets an empty object
    // and reads defaults from it through value().
    EXPECT_FALSE(logged.empty());
    // sent[0] is the first message of the newest logged request; with no request or no message the
    // result is an empty object.
    return logged.empty() || logged.back().sent.empty() ? Json::object() : logged.back().sent[0];
}

TEST_F(Access, SignInIssuesAThreePartTokenWithTheClaimsTheClientReads)
{
    const Json claims = claimsOf(token);
    ASSERT_TRUE(claims.is_object()) << token.toStdString();
    std::vector<std::string> keys;
    for (const auto &[key, value] : claims.items())
        keys.push_back(key);
    // Keeps the first three keys so a trailing jti does not fail the check; fewer keys pad with
    // empty strings and fail it. The comparison relies on Json keeping the payload's key order.
    keys.resize(3);
    EXPECT_EQ(keys, (std::vector<std::string>{"_id", "newDbName", "iat"})) << "then only \"jti\"";
    EXPECT_EQ(claims["newDbName"], "ferrowin_demo");
    EXPECT_TRUE(claims["iat"].is_number_integer());
    // The _id claim must name an AdminStaff record whose contact is the demo account's user
    // contact, so the fixture's token belongs to that login.
    const auto staff =
        post(QStringLiteral("common/getOne"), {{"useModel", "AdminStaff"}, {"useWhere", {{"_id", claims["_id"]}}}});
    EXPECT_EQ(staff.body["data"]["staffContact"], server->demoAccount().userContact.toStdString());
}

TEST_F(Access, WrongSignInDetailsAreRefusedAlikeWithoutATokenRequired)
{
    const auto demo = server->demoAccount();
    // Each row gets exactly one detail wrong: the password, the login's contact, or the club's
    // master contact.
    const struct {
        std::string master, user, password;
    } cases[] = {
        {demo.masterContact.toStdString(), demo.userContact.toStdString(), "wrong-password"},
        {demo.masterContact.toStdString(), "9999999999", demo.password.toStdString()},
        {"9000000000", demo.userContact.toStdString(), demo.password.toStdString()},
    };
    // Collecting the messages in a set makes any difference between the three refusals show up as
    // a second entry.
    std::set<std::string> messages;
    for (const auto &c : cases) {
        // No token is passed, since sign-in must work without one.
        const auto reply = server->call(QStringLiteral("entry/signIn"), {{"deviceInfo", Json::object()},
                                                                         {"loginType", "Admin"},
                                                                         {"countryCode", "91"},
                                                                         {"regContact", c.master},
                                                                         {"loginUserName", c.user},
                                                                         {"loginPassword", c.password}});
        EXPECT_EQ(reply.status, 406);
        messages.insert(reply.body.value("message", ""));
    }
    ASSERT_EQ(messages.size(), 1u) << "the refusal must not tell which detail was wrong";
    // rfind from position 0 returns 0 only when the message starts with the prefix, so this is a
    // starts-with check.
    EXPECT_EQ(messages.begin()->rfind("NotAcceptableError: ", 0), 0u);
    // The software-version read still succeeds without a token, so the refusals above are not a
    // blanket rejection of tokenless calls.
    EXPECT_EQ(server->call(QStringLiteral("common/getSoftwareVersion"), Json::object()).status, 200);
}

TEST_F(Access, EveryEndpointThatNeedsTheTokenChecksIt)
{
    // The genuine _id is reused so each minted token below changes only the claim its row is
    // about.
    const Json claims = claimsOf(token);
    QString tampered = token;
    // Swaps one character near the end, inside the signature part, between A and B, so the token
    // always differs from the original while its header and claims still decode.
    tampered[tampered.size() - 2] =
        tampered[tampered.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // Rows run from tokens that cannot be read (empty, two parts, three parts with characters
    // outside Base64url) through well-formed tokens with a bad signature, an unknown club or
    // unknown staff, to a genuine token whose iat of 1 is far in the past and is still accepted,
    // so token age is not checked.
    const struct {
        const char *what;
        QString token;
        int status;
        // Null when the reply's message is not compared, as for the accepted row.
        const char *message;
    } cases[] = {
        {"no token", QString(), 401, kMalformed},
        {"not three parts", QStringLiteral("abc.def"), 401, kMalformed},
        {"not Base64url", QStringLiteral("a*b.c*d.e*f"), 401, kMalformed},
        {"bad signature", tampered, 401, "Invalid Token"},
        {"unknown club", server->mintToken({{"_id", claims["_id"]}, {"newDbName", "no_such_club"}, {"iat", 1}}), 401,
         "Invalid Token"},
        {"unknown staff",
         server->mintToken({{"_id", "000000000000000000000000"}, {"newDbName", "ferrowin_demo"}, {"iat", 1}}), 401,
         "Invalid Login!"},
        {"old but genuine", server->mintToken({{"_id", claims["_id"]}, {"newDbName", "ferrowin_demo"}, {"iat", 1}}),
         200, nullptr},
    };
    // Listed here rather than read from the server's table, so that an endpoint left open fails.
    const struct {
        const char *endpoint;
        // The HTTP method used; common/updateOne is the one PUT endpoint.
        const char *method;
    } endpoints[] = {
        {"common/getAll", "POST"},
        {"common/getOne", "POST"},
        {"common/getMultipleAll", "POST"},
        {"common/typeData", "POST"},
        {"common/insertOne", "POST"},
        {"common/insertOne/fetchOne", "POST"},
        {"common/updateOne", "PUT"},
        {"common/media/profilePicture", "POST"},
        {"common/media/documents", "POST"},
        {"entry/changePassword", "POST"},
        {"entry/logOut", "POST"},
        {"custom/aggregateMembers", "POST"},
        {"custom/getPayments", "POST"},
        {"custom/dashboardData", "POST"},
        {"custom/markAttendance", "POST"},
        {"custom/saveNewMember", "POST"},
        {"custom/saveSubscription", "POST"},
        {"custom/releaseNote", "POST"},
        {"custom/netSpeed", "POST"},
        {"share/getPdf", "POST"},
        {"share/sendSms", "POST"},
    };
    // Each of the 6 refused rows is tried on each of the 21 endpoints, 126 calls, plus one call
    // for the accepted row.
    for (const auto &c : cases) {
        for (const auto &[endpoint, method] : endpoints) {
            // The genuine token is tried on one harmless read.
            if (c.status == 200 && std::string_view(endpoint) != endpoints[0].endpoint)
                continue;
            // The same minimal body goes to every endpoint; the token error is expected whatever
            // the body, so the token check has to come before the body is used.
            const auto reply = server->call(QString::fromUtf8(endpoint), {{"useModel", "GymPackage"}}, c.token,
                                            QString::fromUtf8(method));
            EXPECT_EQ(reply.status, c.status) << c.what << " " << endpoint;
            // Only rows that name a message have it compared.
            if (c.message)
                EXPECT_EQ(reply.body.value("message", ""), c.message) << c.what << " " << endpoint;
        }
    }
}

TEST_F(Access, SignedOutAndDeletedLoginsLoseTheirTokens)
{
    // A fresh token for another login, so the logout concerns this token and not the fixture's.
    const QString second = server->signIn(server->demoAccount().adminContact);
    ASSERT_EQ(server->call(QStringLiteral("entry/logOut"), {{"skipMiddleWare", true}}, second).status, 200);
    // Once logged out, the same token is refused as Invalid Token, the message for a bad signature
    // or an unknown club.
    EXPECT_EQ(server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, second).body["message"],
              "Invalid Token");

    const QString limited = server->signIn(server->demoAccount().limitedContact);
    const std::string limitedId = claimsOf(limited)["_id"];
    // Deletes the limited login with the fixture's put, status 0 plus isDelete, while the limited
    // token is still signed in.
    ASSERT_EQ(put(QStringLiteral("common/updateOne"), {{"useModel", "AdminStaff"},
                                                       {"useData", {{"status", 0}}},
                                                       {"useUpdateWhere", limitedId},
                                                       {"isDelete", true}})
                  .status,
              200);
    // A deleted login's token gets Invalid Login!, the message for unknown staff, rather than
    // Invalid Token.
    EXPECT_EQ(server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, limited).body["message"],
              "Invalid Login!");
    // Sets the login back to status 1 without isDelete; the reply goes unchecked.
    put(QStringLiteral("common/updateOne"),
        {{"useModel", "AdminStaff"}, {"useData", {{"status", 1}}}, {"useUpdateWhere", limitedId}});
}

TEST_F(Access, TheAccessLevelDecidesWritesAndClientFlagsDoNotSkipTheCheck)
{
    // May add, not edit or delete; the settings and login-controls pages are hidden from it.
    const QString limited = server->signIn(server->demoAccount().limitedContact);
    // Created with the fixture's rights, so the limited login's refused edit and delete have a
    // record to aim at.
    const std::string note = insert("GeneralNote", {{"noteTitle", "Rights"}})["_id"];
    // Any one member serves as the target of the in-active flag and attendance rows.
    const std::string member = docs({{"useModel", "MemberInfo"}, {"useLimit", 1}})[0]["_id"];
    // The active business record, which belongs to the settings page hidden from the limited
    // level.
    const std::string business =
        post(QStringLiteral("common/getOne"), {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}})
            .body["data"]["_id"];
    // The refused edit and delete rows carry skipMiddleWare true, so they show that a client-set
    // flag does not bypass the rights check.
    const struct {
        const char *what;
        const char *endpoint;
        const char *method;
        Json body;
        bool allowed;
    } cases[] = {
        {"add", "common/insertOne", "POST", {{"useModel", "GeneralNote"}, {"useData", {{"noteTitle", "x"}}}}, true},
        {"edit",
         "common/updateOne",
         "PUT",
         {{"useModel", "GeneralNote"},
          {"useData", {{"noteTitle", "y"}}},
          {"useUpdateWhere", note},
          {"skipMiddleWare", true}},
         false},
        {"delete",
         "common/updateOne",
         "PUT",
         {{"useModel", "GeneralNote"},
          {"useData", {{"status", 0}}},
          {"useUpdateWhere", note},
          {"skipMiddleWare", true},
          {"isDelete", true}},
         false},
        {"mark in-active",
         "common/updateOne",
         "PUT",
         {{"useModel", "MemberInfo"},
          {"useData", {{"isNotInterested", false}}},
          {"useUpdateWhere", member},
          {"skipMiddleWare", true}},
         true},
        {"business settings, a hidden page",
         "common/updateOne",
         "PUT",
         {{"useModel", "BusinessInfo"}, {"useData", {{"businessTagline", "Fit"}}}, {"useUpdateWhere", business}},
         false},
        {"attendance",
         "custom/markAttendance",
         "POST",
         {{"memberId", member}, {"attendanceDate", "2024-03-05"}, {"status", 1}},
         true},
    };
    for (const auto &c : cases) {
        const auto reply = server->call(QString::fromUtf8(c.endpoint), c.body, limited, QString::fromUtf8(c.method));
        if (c.allowed) {
            EXPECT_EQ(reply.status, 200) << c.what << ": " << reply.body.dump();
        } else {
            // Every refusal must be a 406 with the Limited Access message, whichever right or page
            // it concerns.
            EXPECT_EQ(reply.status, 406) << c.what;
            EXPECT_EQ(reply.body.value("message", ""), "NotAcceptableError: Limited Access!") << c.what;
        }
    }
    // The refused edit must have left the note's title as it was created.
    EXPECT_EQ(docs({{"useModel", "GeneralNote"}, {"useWhere", {{"_id", note}}}})[0]["noteTitle"], "Rights");

    // A level without the add right refuses every kind of insert.
    const std::string level =
        insert("AccessLevel", {{"accessName", "Viewer"}, {"activityControls", {{"add_data", false}}}})["_id"];
    // A login on the level that lacks the add right.
    insert("AdminStaff", {{"staffName", "Viewer"},
                          {"staffContact", "9000012345"},
                          {"staffPassword", "viewer-pass"},
                          {"accessLevel", level}});
    const auto demo = server->demoAccount();
    // This sign-in sends neither deviceInfo nor loginType; if it fails, value() gives an empty
    // token and the loop sees a different message and fails.
    const QString viewer = QString::fromStdString(
        server
            ->call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                    {"regContact", demo.masterContact.toStdString()},
                                                    {"loginUserName", "9000012345"},
                                                    {"loginPassword", "viewer-pass"}})
            .body.value("data", ""));
    // One body serves all four insert endpoints: a GeneralNote for the generic inserts, and
    // memberId plus the first GymPackage as subsPackage for the custom saves. Only the message is
    // checked.
    for (const char *endpoint :
         {"common/insertOne", "common/insertOne/fetchOne", "custom/saveNewMember", "custom/saveSubscription"}) {
        const auto reply = server->call(QString::fromUtf8(endpoint),
                                        {{"useModel", "GeneralNote"},
                                         {"useData", {{"noteTitle", "z"}}},
                                         {"memberId", member},
                                         {"subsPackage", docs({{"useModel", "GymPackage"}})[0]["_id"]},
                                         {"skipMiddleWare", true}},
                                        viewer);
        EXPECT_EQ(reply.body.value("message", ""), "NotAcceptableError: Limited Access!") << endpoint;
    }
}

TEST_F(Access, OnlyTheAdministratorLevelAssignsLevelsAndChangesRights)
{
    // A manager may add, edit and delete records and open every page, but is not the
    // administrator level.
    const std::string manager = insert(
        "AccessLevel", {{"accessName", "Manager"},
                        {"activityControls", {{"add_data", true}, {"edit_data", true}, {"delete_data", true}}}})["_id"];
    // The caller for the first loop, and the target of the self-edit rows.
    const std::string managerLogin = insert("AdminStaff", {{"staffName", "Manager"},
                                                           {"staffContact", "9000023456"},
                                                           {"staffPassword", "manager-pass"},
                                                           {"accessLevel", manager}})["_id"];
    // Front Desk is found by name, and the administrator level as the level with status 2.
    const std::string frontDesk =
        docs({{"useModel", "AccessLevel"}, {"useWhere", {{"accessName", "Front Desk"}}}})[0]["_id"];
    const std::string administrator = docs({{"useModel", "AccessLevel"}, {"useWhere", {{"status", 2}}}})[0]["_id"];
    // A login on Front Desk, the target of the rows that edit another login.
    const std::string deskLogin = insert("AdminStaff", {{"staffName", "Desk"},
                                                        {"staffContact", "9000023457"},
                                                        {"staffPassword", "desk-pass"},
                                                        {"accessLevel", frontDesk}})["_id"];
    const auto demo = server->demoAccount();
    const auto signInAs = [&](const char *contact, const char *password) {
        return server->call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                             {"regContact", demo.masterContact.toStdString()},
                                                             {"loginUserName", contact},
                                                             {"loginPassword", password}});
    };
    // The reply's data field holds the token; an empty one means the sign-in failed, which the
    // assert stops at.
    const QString managerToken = QString::fromStdString(signInAs("9000023456", "manager-pass").body.value("data", ""));
    ASSERT_FALSE(managerToken.isEmpty());
    const Json skip = {{"skipMiddleWare", true}};
    // update adds skipMiddleWare or overwrites it, so every row, built here or through editLogin,
    // carries the flag, and each refusal shows the flag granted nothing.
    const auto withSkip = [&skip](Json body) {
        body.update(skip);
        return body;
    };
    // An AdminStaff update of one login, chosen by its _id.
    const auto editLogin = [&](const std::string &login, const Json &data) {
        return withSkip({{"useModel", "AdminStaff"}, {"useData", data}, {"useUpdateWhere", login}});
    };
    // Allowed rows send a login's level only when it is unchanged, as the staff form does, or
    // rename a login or a non-administrator level. Refused rows create logins or levels with
    // rights, change a login's level, another login's password or sign-ins, a level's rights, or
    // the administrator level, or set status 2, even when it is given as the string "2".
    const struct {
        const char *what;
        const char *endpoint;
        const char *method;
        Json body;
        // When false, the row expects a 406 with the Limited Access message.
        bool managerMay;
    } cases[] = {
        {"add a login", "common/insertOne", "POST",
         withSkip({{"useModel", "AdminStaff"},
                   {"useData",
                    {{"staffName", "New"},
                     {"staffContact", "9000034567"},
                     {"staffPassword", "new-pass"},
                     {"accessLevel", frontDesk}}}}),
         false},
        {"give a login another level", "common/updateOne", "PUT", editLogin(deskLogin, {{"accessLevel", manager}}),
         false},
        {"give oneself the administrator level", "common/updateOne", "PUT",
         editLogin(managerLogin, {{"accessLevel", administrator}}), false},
        {"rename a login as the staff form sends it, its level unchanged", "common/updateOne", "PUT",
         withSkip({{"useModel", "AdminStaff"},
                   {"useSort", "staffName"},
                   {"useMessage", "Staff Info"},
                   {"useData",
                    {{"profileImage", ""},
                     {"accessLevel", frontDesk},
                     {"staffName", "Desk One"},
                     {"staffContact", "9000023457"},
                     {"enablePassword", false},
                     {"removeLogin", false}}},
                   {"useForPassword", "staffPassword"},
                   {"useUpdateWhere", deskLogin}}),
         true},
        {"rename one's own login", "common/updateOne", "PUT",
         editLogin(managerLogin, {{"staffName", "Manager One"}, {"accessLevel", manager}}), true},
        {"change page rights", "common/updateOne", "PUT",
         withSkip({{"useModel", "AccessLevel"},
                   {"useData", {{"pageControls", {{"loginControls", true}}}}},
                   {"useUpdateWhere", manager}}),
         false},
        {"change record rights", "common/updateOne", "PUT",
         withSkip({{"useModel", "AccessLevel"},
                   {"useData", {{"activityControls", {{"add_data", true}}}}},
                   {"useUpdateWhere", manager}}),
         false},
        {"add a level with rights", "common/insertOne", "POST",
         withSkip({{"useModel", "AccessLevel"},
                   {"useData", {{"activityControls", {{"add_data", true}}}, {"accessName", "Mine"}}}}),
         false},
        {"rename a level", "common/updateOne", "PUT",
         withSkip(
             {{"useModel", "AccessLevel"}, {"useData", {{"accessName", "Managers"}}}, {"useUpdateWhere", manager}}),
         true},
        {"rename the administrator level", "common/updateOne", "PUT",
         withSkip(
             {{"useModel", "AccessLevel"}, {"useData", {{"accessName", "Nobody"}}}, {"useUpdateWhere", administrator}}),
         false},
        {"set another login's password", "common/updateOne", "PUT",
         withSkip({{"useModel", "AdminStaff"},
                   {"useData", {{"staffPassword", "taken-over"}}},
                   {"useUpdateWhere", deskLogin},
                   {"useForPassword", "staffPassword"}}),
         false},
        {"end another login's sign-ins", "common/updateOne", "PUT",
         editLogin(deskLogin, {{"loginToken", Json::array()}}), false},
        {"make a level the administrator level", "common/updateOne", "PUT",
         withSkip({{"useModel", "AccessLevel"}, {"useData", {{"status", 2}}}, {"useUpdateWhere", manager}}), false},
        {"add an administrator level", "common/insertOne", "POST",
         withSkip({{"useModel", "AccessLevel"}, {"useData", {{"accessName", "Owners"}, {"status", "2"}}}}), false},
    };
    for (const auto &c : cases) {
        const auto reply =
            server->call(QString::fromUtf8(c.endpoint), c.body, managerToken, QString::fromUtf8(c.method));
        if (c.managerMay) {
            EXPECT_EQ(reply.status, 200) << c.what << ": " << reply.body.dump();
        } else {
            EXPECT_EQ(reply.status, 406) << c.what;
            EXPECT_EQ(reply.body.value("message", ""), "NotAcceptableError: Limited Access!") << c.what;
        }
    }
    // The manager level keeps all three record rights, no page rights and status 1; only the
    // allowed rename took effect.
    const Json level = docs({{"useModel", "AccessLevel"}, {"useWhere", {{"_id", manager}}}})[0];
    EXPECT_EQ(level["activityControls"], Json({{"add_data", true}, {"edit_data", true}, {"delete_data", true}}));
    EXPECT_EQ(level["pageControls"], Json::object());
    EXPECT_EQ(level["status"], 1);
    EXPECT_EQ(level["accessName"], "Managers");
    // The refused insert with a string status must have created nothing.
    EXPECT_TRUE(docs({{"useModel", "AccessLevel"}, {"useWhere", {{"accessName", "Owners"}}}}).empty());
    const Json desk = docs({{"useModel", "AdminStaff"}, {"useWhere", {{"_id", deskLogin}}}})[0];
    EXPECT_EQ(desk["staffName"], "Desk One");
    // The staff read returns accessLevel as an object with its _id, and after the form-style
    // rename it still names Front Desk.
    EXPECT_EQ(desk["accessLevel"]["_id"], frontDesk);
    EXPECT_EQ(signInAs("9000023457", "desk-pass").status, 200) << "the password stays";
    // None of the manager's allowed edits ended its own sign-in.
    EXPECT_EQ(server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, managerToken).status, 200);

    // The administrator level may do all of it, but change the administrator level itself.
    for (const auto &c : cases) {
        // A copy, because the row table is const and one row's body is changed.
        Json body = c.body;
        if (std::string(c.what) == "add a login")
            body["useData"]["staffContact"] = "9000045678";
        const auto reply = server->call(QString::fromUtf8(c.endpoint), body, token, QString::fromUtf8(c.method));
        // The one row refused to the administrator level, with its own message instead of Limited
        // Access; its status is not checked.
        if (std::string(c.what) == "rename the administrator level") {
            EXPECT_EQ(reply.body.value("message", ""),
                      "NotAcceptableError: The administrator level keeps its rights, pages, name and status");
            continue;
        }
        // With the fixture's token, every other row must pass.
        EXPECT_EQ(reply.status, 200) << c.what << ": " << reply.body.dump();
    }
}

// Changing one's own password or ending one's own sign-ins gives nobody a right they lack.
TEST_F(Access, ALoginBelowTheAdministratorsChangesItsOwnPasswordAndSignIns)
{
    const auto demo = server->demoAccount();
    // A level created with a name and no rights given.
    const std::string level = insert("AccessLevel", {{"accessName", "Coach"}})["_id"];
    const std::string login = insert("AdminStaff", {{"staffName", "Coach"},
                                                    {"staffContact", "9000023458"},
                                                    {"staffPassword", "coach-pass"},
                                                    {"accessLevel", level}})["_id"];
    const auto signInAs = [&](const char *password) {
        return server->call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                             {"regContact", demo.masterContact.toStdString()},
                                                             {"loginUserName", "9000023458"},
                                                             {"loginPassword", password}});
    };
    const QString coach = QString::fromStdString(signInAs("coach-pass").body.value("data", ""));
    // Edits the coach's own login with the coach's own token.
    const auto edit = [&](const Json &data) {
        return server->call(QStringLiteral("common/updateOne"),
                            {{"useModel", "AdminStaff"}, {"useData", data}, {"useUpdateWhere", login}}, coach,
                            QStringLiteral("PUT"));
    };
    // A password change that also sends the login's unchanged level must pass.
    ASSERT_EQ(edit({{"staffPassword", "coach-pass-2"}, {"accessLevel", level}}).status, 200);
    // Afterwards the old password is refused and the new one works.
    EXPECT_EQ(signInAs("coach-pass").status, 406);
    EXPECT_EQ(signInAs("coach-pass-2").status, 200);
    // Emptying loginToken ends the coach's sign-ins, so the token in hand is then refused as
    // Invalid Token.
    ASSERT_EQ(edit({{"loginToken", Json::array()}}).status, 200);
    EXPECT_EQ(server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, coach).body["message"],
              "Invalid Token");
}

TEST_F(Access, SignUpMakesASeparateClubAfterTheOneTimeCode)
{
    // No token is passed; this asks for a one-time code for a contact that has no club yet.
    const auto otp =
        server->call(QStringLiteral("entry/createOtp"), {{"countryCode", "91"}, {"regContact", "9811122233"}});
    ASSERT_EQ(otp.status, 200) << otp.body.dump();
    // The _id of the staff record the code belongs to; the owner's token later carries it as its
    // _id claim.
    const std::string staffId = otp.body["data"]["_id"];
    // The code is read from the message the server recorded as sent.
    const Json message = lastSent(*server, QStringLiteral("entry/createOtp"));
    const std::string code = message.value("otp", "");
    ASSERT_EQ(code.size(), 6u);
    // The recipient is the country code and contact run together: 91 and 9811122233 give
    // 919811122233.
    EXPECT_EQ(message["to"], "919811122233");
    EXPECT_EQ(otp.body.dump().find(code), std::string::npos) << "the code travels only by WhatsApp";

    Json form = {{"staffId", staffId},
                 {"businessName", "Iron Temple"},
                 {"businessEmail", "iron@temple.example"},
                 {"businessAddress", "1 Main Road"},
                 {"businessState", "Kerala"},
                 {"businessCountry", "India"},
                 {"referralCode", ""},
                 {"countryCode", "91"},
                 {"regContact", "9811122233"}};
    // A wrong code that is sure to differ from the real one: 111111 if the real one is 000000,
    // otherwise 000000.
    form["otp"] = code == "000000" ? "111111" : "000000";
    const auto wrong = server->call(QStringLiteral("entry/signUp"), form);
    EXPECT_EQ(wrong.body.value("message", ""), "NotAcceptableError: Incorrect Code");
    form["otp"] = code;
    ASSERT_EQ(server->call(QStringLiteral("entry/signUp"), form).status, 200);
    // The new login's password is read from the message recorded for the sign-up.
    const std::string password = lastSent(*server, QStringLiteral("entry/signUp")).value("password", "");
    EXPECT_EQ(server->call(QStringLiteral("entry/signUp"), form).body.value("message", ""),
              "NotAcceptableError: Incorrect Code")
        << "a code works once";

    // The owner signs in with the new contact as both the club contact and the login name.
    const auto signIn = server->call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                                      {"regContact", "9811122233"},
                                                                      {"loginUserName", "9811122233"},
                                                                      {"loginPassword", password}});
    ASSERT_EQ(signIn.status, 200) << signIn.body.dump();
    const QString owner = QString::fromStdString(signIn.body["data"]);
    EXPECT_EQ(claimsOf(owner)["_id"], staffId);
    // The new club starts with no members and its own business record.
    EXPECT_TRUE(server->call(QStringLiteral("common/getAll"), {{"useModel", "MemberInfo"}}, owner)
                    .body["data"]["docs"]
                    .empty());
    EXPECT_EQ(server
                  ->call(QStringLiteral("common/getOne"), {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}},
                         owner)
                  .body["data"]["businessName"],
              "Iron Temple");
    // The demo club's staff are no logins of the new club.
    const QString crossed =
        server->mintToken({{"_id", claimsOf(token)["_id"]}, {"newDbName", claimsOf(owner)["newDbName"]}, {"iat", 1}});
    // A genuine signature and an existing club still fail when the staff _id is not one of that
    // club's logins.
    EXPECT_EQ(server->call(QStringLiteral("common/getAll"), {{"useModel", "MemberInfo"}}, crossed).body["message"],
              "Invalid Login!");
    EXPECT_EQ(
        server->call(QStringLiteral("entry/createOtp"), {{"countryCode", "91"}, {"regContact", "9811122233"}}).status,
        406)
        << "a registered contact cannot sign up again";
}

TEST_F(Access, PasswordRecoveryAndChangeAffectOnlyTheirLogin)
{
    const auto demo = server->demoAccount();
    // Recovery names the club by its master contact and the login by its staff contact; the
    // reply's _id identifies the login to reset.
    const Json request = {{"skipMiddleWare", true},
                          {"countryCode", "91"},
                          {"regContact", demo.masterContact.toStdString()},
                          {"staffContact", demo.adminContact.toStdString()}};
    const auto otp = server->call(QStringLiteral("entry/createForgotOtp"), request);
    ASSERT_EQ(otp.status, 200) << otp.body.dump();
    const std::string code = lastSent(*server, QStringLiteral("entry/createForgotOtp")).value("otp", "");
    Json reset = {{"skipMiddleWare", true},
                  {"staffId", otp.body["data"]["_id"]},
                  {"resetPasswordNew", "brand-new-1"},
                  {"resetPasswordConfirm", "brand-new-2"},
                  {"countryCode", "91"},
                  {"regContact", demo.masterContact.toStdString()},
                  {"otp", code}};
    // Mismatched new and confirm passwords are refused, and the code stays usable, since the next
    // call with the same code succeeds.
    EXPECT_EQ(server->call(QStringLiteral("entry/saveForgotPassword"), reset).status, 406);
    reset["resetPasswordConfirm"] = "brand-new-1";
    ASSERT_EQ(server->call(QStringLiteral("entry/saveForgotPassword"), reset).status, 200);
    auto signInAs = [&](const std::string &user, const std::string &password) {
        return server->call(QStringLiteral("entry/signIn"), {{"countryCode", "91"},
                                                             {"regContact", demo.masterContact.toStdString()},
                                                             {"loginUserName", user},
                                                             {"loginPassword", password}});
    };
    const auto admin = signInAs(demo.adminContact.toStdString(), "brand-new-1");
    ASSERT_EQ(admin.status, 200);
    // The old password no longer works for the reset login.
    EXPECT_EQ(signInAs(demo.adminContact.toStdString(), demo.password.toStdString()).status, 406);
    EXPECT_EQ(server->call(QStringLiteral("entry/saveForgotPassword"), reset).body.value("message", ""),
              "NotAcceptableError: Incorrect Code")
        << "a code works once";

    // The change names the password field in its body, but always changes the caller's own.
    const QString adminToken = QString::fromStdString(admin.body["data"]);
    auto change = [&](const std::string &password) {
        return server->call(QStringLiteral("entry/changePassword"),
                            {{"useModel", "AdminStaff"},
                             {"useForPassword", "staffPassword"},
                             {"useNewPassword", password},
                             {"skipMiddleWare", true},
                             {"useMessage", "Staff "}},
                            adminToken);
    };
    // A five-character password is refused.
    EXPECT_EQ(change("short").status, 406);
    // Setting the demo password back must give exactly the reply message Password Changed.
    ASSERT_EQ(change(demo.password.toStdString()).body.value("message", ""), "Password Changed");
    EXPECT_EQ(signInAs(demo.adminContact.toStdString(), demo.password.toStdString()).status, 200);
    // The user contact's login kept the demo password through both the recovery and the change,
    // which touched only the admin contact's login.
    EXPECT_EQ(signInAs(demo.userContact.toStdString(), demo.password.toStdString()).status, 200);
}

}  // namespace
}  // namespace ferrowin::test
