/*
 * Exercises the StandinServer's fault switches and its request log. Faults are set per endpoint
 * path: failWith answers a chosen status and message for a set number of requests, malformed
 * answers a body that isn't JSON, drop closes without a reply, and delay holds a request. reset
 * ends both a drop and a pending delay. Replies are read through the fixture's post helper, raw
 * httplib clients and a QNetworkAccessManager, so each fault is seen both at the HTTP level and as
 * a Qt client meets it.
 */
#include "support/standin_fixture.h"

#include <httplib.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <future>
#include <memory>

namespace ferrowin::test {
namespace {

using Faults = StandinSuite<>;

// This is shared by every test here, and with no fault set both getAll and getOne answer it with
// 200.
const Json kListBody = {{"useModel", "GymPackage"}, {"useWhere", {{"status", 1}}}};

// Each case sets a one-request fault and checks status and body. A message comes back wrapped as
// {"message": ...}; with no message, the body is an empty object.
TEST_F(Faults, ErrorStatusesAnswerTheGivenStatusAndMessage)
{
    struct Case {
        int status;
        std::optional<QString> message;
        Json expectedBody;
    };
    const Case cases[] = {
        {500, QStringLiteral("Database offline"), {{"message", "Database offline"}}},
        {500, std::nullopt, Json::object()},
        {406, QStringLiteral("NotAcceptableError: Closed today"), {{"message", "NotAcceptableError: Closed today"}}},
        {401, QStringLiteral("Invalid Token"), {{"message", "Invalid Token"}}},
    };
    for (const Case &c : cases) {
        // A count of 1 is used up by this case's own request, so the fault doesn't reach the next
        // case.
        server->failWith(QStringLiteral("common/getAll"), c.status, c.message, 1);
        const auto reply = post(QStringLiteral("common/getAll"), kListBody);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.expectedBody);
    }
}

TEST_F(Faults, AFaultWithACountEndsAfterThatManyRequestsAndTouchesOnlyItsEndpoint)
{
    // With a count of 2, exactly two getAll requests fail and the third passes.
    server->failWith(QStringLiteral("common/getAll"), 503, QStringLiteral("busy"), 2);
    // A getOne comes first to show that the fault is keyed by endpoint path. This call neither
    // fails nor uses up the count.
    EXPECT_EQ(post(QStringLiteral("common/getOne"), kListBody).status, 200);
    EXPECT_EQ(post(QStringLiteral("common/getAll"), kListBody).status, 503);
    EXPECT_EQ(post(QStringLiteral("common/getAll"), kListBody).status, 503);
    EXPECT_EQ(post(QStringLiteral("common/getAll"), kListBody).status, 200);
}

TEST_F(Faults, MalformedBodyIsNotJson)
{
    server->malformed(QStringLiteral("common/getAll"));
    const auto reply = post(QStringLiteral("common/getAll"), kListBody);
    EXPECT_EQ(reply.status, 200);
    // is_discarded marks text that nlohmann's non-throwing parse could not read as JSON, even
    // though the status is 200.
    EXPECT_TRUE(reply.body.is_discarded());
}

TEST_F(Faults, DroppedConnectionGivesNoReplyAtAll)
{
    server->drop(QStringLiteral("common/getAll"));
    // A raw httplib client talks to the port directly, so nothing sits between the request and the
    // dropped connection.
    httplib::Client client("127.0.0.1", server->port());
    const auto result =
        client.Post("/ferrowin/_api/common/getAll", {{"authorization", "Bearer " + token.toStdString()}},
                    kListBody.dump(), "application/json");
    // A dropped connection gives a Result that tests false. If a reply does come, its status is
    // printed.
    EXPECT_FALSE(result) << "a reply came: " << (result ? result->status : 0);
    // After reset, the drop no longer applies, and the same request succeeds.
    server->reset();
    EXPECT_EQ(post(QStringLiteral("common/getAll"), kListBody).status, 200);
}

TEST_F(Faults, ResetEndsADelayedRequestWhichThenAnswersNormally)
{
    // The delay is 600000 ms, ten minutes, so only reset can end this request within the test.
    server->delay(QStringLiteral("common/getAll"), 600000);
    // post blocks until the server answers, so it runs on a separate thread; launch::async forces
    // that thread to start now.
    auto pending = std::async(std::launch::async, [] { return post(QStringLiteral("common/getAll"), kListBody); });
    // The request is in the log once the server holds it.
    while (server->requestsTo(QStringLiteral("common/getAll")).empty())
        std::this_thread::yield();
    // reset must come after the server holds the request. Done earlier, it would clear the delay
    // before the request arrived, and the test would prove nothing.
    server->reset();
    // get blocks until post returns, which reset makes happen.
    const auto reply = pending.get();
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body["data"]["docs"].is_array());
}

// A dropped connection seen through Qt: the reply finishes with an error, carries no HTTP status
// attribute and has no body. This is what separates it from an error status such as 500.
TEST_F(Faults, DroppedConnectionReachesAQtClientAsAFailureWithoutStatus)
{
    server->drop(QStringLiteral("common/getAll"));
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(server->baseUrl() + QStringLiteral("/ferrowin/_api/common/getAll")));
    request.setRawHeader("content-type", "application/json");
    request.setRawHeader("authorization", "Bearer " + token.toUtf8());
    // The unique_ptr is declared after the manager, so the reply is deleted first at scope end.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArray::fromStdString(kListBody.dump())));
    // finished is emitted through the event loop that wait() runs, so attaching the spy after post
    // misses nothing.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    EXPECT_TRUE(reply->readAll().isEmpty());
}

// Faults also reach paths outside the _api prefix: the speed-test file, and any media file under
// the /ferrowin/_media prefix.
TEST_F(Faults, FaultsReachTheSpeedTestFileAndMedia)
{
    server->failWith(QStringLiteral("/5mb.zip"), 500, std::nullopt, 1);
    httplib::Client client("127.0.0.1", server->port());
    EXPECT_EQ(client.Get("/5mb.zip")->status, 500);
    const auto file = client.Get("/5mb.zip");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    // The file is exactly 5'000'000 bytes once the one-request fault is used up.
    EXPECT_EQ(file->body.size(), 5'000'000u);

    // The regex picks members whose profileImage begins with seed_member_, so a real file is known
    // to exist.
    const Json pictured =
        server
            ->call(QStringLiteral("common/getAll"),
                   {{"useModel", "MemberInfo"}, {"useWhere", {{"profileImage", {{"$regex", "^seed_member_"}}}}}}, token)
            .body["data"]["docs"];
    ASSERT_FALSE(pictured.empty());
    const std::string picture =
        "/ferrowin/_media/ferrowin_demo/profilePicture/" + pictured[0]["profileImage"].get<std::string>();
    server->failWith(QStringLiteral("/ferrowin/_media"), 503, std::nullopt, 1);
    EXPECT_EQ(client.Get(picture.c_str())->status, 503);
    const auto image = client.Get(picture.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/png");
    // Bytes 1 to 3 of a PNG file read "PNG", after the first signature byte.
    EXPECT_EQ(image->body.substr(1, 3), "PNG");
}

TEST_F(Faults, RequestLogKeepsMethodPathHeadersAndExactBodyButNotTheToken)
{
    // The body includes multibyte UTF-8 text, so its byte length exceeds its character count.
    const std::string body = R"({"useModel":"GymPackage","useWhere":{"packageName":"Zoë ₹"},"useLimit":5})";
    httplib::Client client("127.0.0.1", server->port());
    client.Post("/ferrowin/_api/common/getAll",
                {{"authorization", "Bearer " + token.toStdString()}, {"x-screen", "packages"}}, body,
                "application/json");
    const auto logged = server->requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].method, QStringLiteral("POST"));
    EXPECT_EQ(logged[0].body.toStdString(), body);
    // useLimit would sort before useModel, so finding useModel first shows json() keeps the key
    // order that was sent.
    EXPECT_EQ(logged[0].json().begin().key(), "useModel");
    EXPECT_EQ(logged[0].headers.value("x-screen", ""), "packages");
    // Content-Length counts bytes, so it matches body.size() and not the number of characters.
    EXPECT_EQ(logged[0].headers.value("Content-Length", ""), std::to_string(body.size()));
    EXPECT_EQ(logged[0].status, 200);
    const std::string headers = logged[0].headers.dump();
    EXPECT_EQ(headers.find(token.toStdString()), std::string::npos);
    // Searching for "uthorization" catches the header whether it is written "Authorization" or
    // "authorization".
    EXPECT_EQ(headers.find("uthorization"), std::string::npos);
}

}  // namespace
}  // namespace ferrowin::test
