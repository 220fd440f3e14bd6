#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/media/file_helper.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/server/failure_road.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/stores/storage_helper.h"
#include "platform/services/input_bounds.h"
#include "platform/services/process_network.h"
#include "platform/state/async.h"
#include "support/case_name.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/standin_harness.h"
#include "support/wait.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace ferrowin;
using Json = nlohmann::ordered_json;
using Server = ferrowin::test::StandinServer;

namespace {

// A signed-in client pointed at a fresh stand-in server, with every outside effect recorded.
class ServerClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning());
        server.pointClientHere();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        StorageHelper::openStores();
        token = server.signIn();
        ASSERT_FALSE(token.isEmpty());
        StorageHelper::write(QStringLiteral("token"), token);
        ::test::effectTimeline().clear();
    }

    // Runs a request to its end; gives the error text when it failed.
    std::optional<QString> run(QCoro::Task<ApiReply> task, ApiReply *reply = nullptr)
    {
        try {
            ApiReply result = ::test::finish(std::move(task));
            if (reply)
                *reply = result;
            return std::nullopt;
        } catch (const ApiError &error) {
            return QString::fromUtf8(error.what());
        }
    }

    QCoro::Task<ApiReply> getAll(bool reloadOnFail = true, const QString &endpoint = QStringLiteral("common/getAll"))
    {
        Json body;
        body["useModel"] = "MemberInfo";
        body["useWhere"] = {{"status", 1}};
        body["useLimit"] = 1;
        return BasicApiProvider::instance().jsonApi(endpoint, HttpVerb::Post, body, {.reloadOnFail = reloadOnFail});
    }

    Server server;
    QString token;
    GlobalController global{::test::programScreens().menuTree()};
    ::test::RecordingBannerPresenter banners;
    ::test::RecordingNavigator navigator;
    ::test::RecordingReportSink reports;
};

struct FailureCase {
    const char *name;
    std::function<void(Server &)> fault;
    bool reloadOnFail;
    std::vector<QString> effects;  // in the order they must happen
    bool signsOut;
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class FailureRoadTest : public ServerClientTest, public ::testing::WithParamInterface<FailureCase> {};

const QString kReport = QStringLiteral("report HttpRequestError");
const QString kNetworkPage = QStringLiteral("offNamed /network-issue");

const FailureCase kFailureCases[] = {
    {"messageShownAndNetworkPage",
     [](Server &s) { s.failWith("common/getAll", 500, QStringLiteral("Database busy")); },
     true,
     {kReport, "banner Database busy", kNetworkPage},
     false},
    {"replyWithoutMessage",
     [](Server &s) { s.failWith("common/getAll", 500, std::nullopt); },
     true,
     {kReport, "banner Something Went Wrong", kNetworkPage},
     false},
    {"bodyThatIsNotJson",
     [](Server &s) { s.failWithBody("common/getAll", 502, "<html>bad gateway</html>"); },
     true,
     {kReport, "banner Something Went Wrong", kNetworkPage},
     false},
    {"notAcceptableShowsTheRestAndStays",
     [](Server &s) { s.failWith("common/getAll", 400, QStringLiteral("NotAcceptableError: Mobile already used")); },
     true,
     {kReport, "banner Mobile already used"},
     false},
    {"bareNotAcceptableMarker",
     [](Server &s) { s.failWith("common/getAll", 400, QStringLiteral("NotAcceptableError: ")); },
     true,
     {kReport, "banner "},
     false},
    {"invalidTokenSignsOut",
     [](Server &s) { s.failWith("common/getAll", 401, QStringLiteral("Invalid Token")); },
     true,
     {kReport, kNetworkPage, "banner Login Session Expired"},
     true},
    {"notAcceptableInvalidTokenSignsOut",
     [](Server &s) { s.failWith("common/getAll", 400, QStringLiteral("NotAcceptableError: Invalid Token")); },
     true,
     {kReport, kNetworkPage, "banner Login Session Expired"},
     true},
    {"status406IsNotReported",
     [](Server &s) { s.failWith("common/getAll", 406, QStringLiteral("Plan limit reached")); },
     true,
     {"banner Plan limit reached", kNetworkPage},
     false},
    {"optedOutStaysOnThePage",
     [](Server &s) { s.failWith("common/getAll", 500, QStringLiteral("x")); },
     false,
     {kReport, "banner x"},
     false},
    {"droppedConnection",
     [](Server &s) { s.drop("common/getAll"); },
     true,
     {kReport, "banner Server Not Available!", kNetworkPage},
     false},
    {"malformedSuccessIsOnlyReported",
     [](Server &s) { s.malformed("common/getAll"); },
     true,
     {"report ReplyDecodeError"},
     false},
    // A reply larger than any reply may be is given up, whether its length is announced or
    // only seen as its bytes arrive (the stand-in makes them as it sends them).
    {"replyAnnouncedTooLarge",
     [](Server &s) { s.oversized("common/getAll", bounds::kMaxApiReplyBytes + 1, true); },
     true,
     {kReport, "banner " + kReplyTooLarge, kNetworkPage},
     false},
    {"replyGrowingTooLarge",
     [](Server &s) { s.oversized("common/getAll", 4 * bounds::kMaxApiReplyBytes, false); },
     true,
     {kReport, "banner " + kReplyTooLarge, kNetworkPage},
     false},
    {"tooLargeAndOptedOutStaysOnThePage",
     [](Server &s) { s.oversized("common/getAll", bounds::kMaxApiReplyBytes + 1, true); },
     false,
     {kReport, "banner " + kReplyTooLarge},
     false},
    // Deep nesting is malformed, in an error reply as in a success, never a crash.
    {"deeplyNestedErrorReply",
     [](Server &s) { s.failWithBody("common/getAll", 500, QByteArray(30000, '[') + QByteArray(30000, ']')); },
     true,
     {kReport, "banner Something Went Wrong", kNetworkPage},
     false},
    {"deeplyNestedSuccessIsOnlyReported",
     [](Server &s) {
         s.failWithBody("common/getAll", 200,
                        "{\"data\":" + QByteArray(30000, '{').replace("{", "{\"a\":") + "1" + QByteArray(30000, '}')
                            + "}");
     },
     true,
     {"report ReplyDecodeError"},
     false},
};

}  // namespace

TEST_P(FailureRoadTest, EachFailureHasItsConsequencesInOrder)
{
    const FailureCase &c = GetParam();
    c.fault(server);
    const std::optional<QString> error = run(getAll(c.reloadOnFail));
    ASSERT_TRUE(error.has_value()) << "the call must fail";
    EXPECT_EQ(::test::effectTimeline(), c.effects);
    EXPECT_EQ(AuthHelper::isLoggedIn(), !c.signsOut);
    for (const auto &call : navigator.calls) {
        if (call.route == u"/network-issue" && !c.signsOut)
            EXPECT_EQ(call.arguments, (nav::RouteArguments{{QStringLiteral("isNetworkIssue"), false}}));
        if (c.signsOut)
            EXPECT_TRUE(call.arguments.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(ServerClient, FailureRoadTest, ::testing::ValuesIn(kFailureCases), ::test::caseName);

TEST_F(ServerClientTest, StalledServerIsANetworkIssueAfterTheTransferTimeOut)
{
    qputenv("FERROWIN_REQUEST_TIMEOUT_MS", "300");
    server.delay("common/getAll", 5000);
    const auto error = run(getAll());
    qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(::test::effectTimeline(), (std::vector<QString>{kReport, "banner Server Not Available!", kNetworkPage}));
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].arguments, (nav::RouteArguments{{QStringLiteral("isNetworkIssue"), true}}));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].tags.at(QStringLiteral("error_type")), QStringLiteral("receiveTimeout"));
}

// The idle time-out never ends a reply whose bytes keep coming, however slowly: the total
// deadline does, as a time-out.
TEST_F(ServerClientTest, AReplyThatTricklesEndsAtTheDeadline)
{
    qputenv("FERROWIN_REQUEST_TIMEOUT_MS", "5000");
    qputenv("FERROWIN_REQUEST_DEADLINE_MS", "1500");
    server.trickle("common/getAll", 50);
    // Shared with the request, which outlives the test when it never ends.
    struct Request {
        bool done = false;
        std::optional<QString> error;
    };
    auto request = std::make_shared<Request>();
    async::spawn([](QCoro::Task<ApiReply> sent, std::shared_ptr<Request> request) -> QCoro::Task<> {
        try {
            co_await std::move(sent);
        } catch (const ApiError &failure) {
            request->error = QString::fromUtf8(failure.what());
        }
        request->done = true;
    }(getAll(), request));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(request->done, 60000); }();
    qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
    qunsetenv("FERROWIN_REQUEST_DEADLINE_MS");
    server.reset();
    ASSERT_TRUE(request->done) << "the reply kept the request waiting past the deadline";
    ASSERT_TRUE(request->error.has_value());
    EXPECT_EQ(::test::effectTimeline(), (std::vector<QString>{kReport, "banner Server Not Available!", kNetworkPage}));
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].arguments, (nav::RouteArguments{{QStringLiteral("isNetworkIssue"), true}}));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].tags.at(QStringLiteral("error_type")), QStringLiteral("receiveTimeout"));
}

TEST_F(ServerClientTest, AReplyTooLargeIsReportedAsSuch)
{
    server.oversized("common/getAll", bounds::kMaxApiReplyBytes + 1, true);
    ASSERT_TRUE(run(getAll(false)).has_value());
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].tags.at(QStringLiteral("error_type")), QStringLiteral("tooLarge"));
}

// A list holds at most the rows its request asked for ("useLimit"), on the road that reads
// the rows as they arrive and on the one that reads the reply whole; one that holds more is
// a reply that does not read. On the rows' road it is refused at the row past the limit: no
// more rows are read and the rest is not awaited.
TEST_F(ServerClientTest, AListWithMoreRowsThanAskedForDoesNotRead)
{
    const Json member =
        server.call("common/getAll", {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useLimit", 1}}, token)
            .body["data"]["docs"][0];
    ASSERT_TRUE(member.is_object());
    struct RowCase {
        const char *name;
        bool rowByRow;
        qint64 rowsSent;
        int asked;
        bool reads;
    };
    const RowCase cases[] = {
        {"rowByRowFarTooMany", true, 100000, 30, false}, {"rowByRowOneTooMany", true, 31, 30, false},
        {"rowByRowAsMany", true, 30, 30, true},          {"rowByRowEverythingAskedFor", true, 40, 0, true},
        {"wholeOneTooMany", false, 31, 30, false},       {"wholeAsMany", false, 30, 30, true},
        {"wholeEverythingAskedFor", false, 40, 0, true},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        reports.reports.clear();
        server.manyRows("common/getAll", member, c.rowsSent);
        const Json body = {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useLimit", c.asked}};
        int rowsRead = 0;
        const std::optional<QString> error =
            c.rowByRow
                ? run(BasicApiProvider::instance().jsonListApi(QStringLiteral("common/getAll"), HttpVerb::Post, body,
                                                               [&rowsRead](simdjson::dom::element) { ++rowsRead; }))
                : run(BasicApiProvider::instance().jsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body));
        EXPECT_EQ(!error.has_value(), c.reads) << error.value_or(QString()).toStdString();
        if (c.rowByRow)
            EXPECT_EQ(rowsRead, c.reads ? c.rowsSent : c.asked);
        if (!c.reads) {
            ASSERT_EQ(reports.reports.size(), 1u);
            EXPECT_TRUE(reports.reports[0].errorText.contains(QStringLiteral("more rows than were asked for")))
                << reports.reports[0].errorText.toStdString();
            EXPECT_TRUE(navigator.calls.empty()) << "a reply that does not read opens no other page";
        }
    }
}

TEST_F(ServerClientTest, NoServerListeningIsServerNotAvailable)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("FERROWIN_SERVER_ADDRESS", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
    const auto error = run(getAll());
    server.pointClientHere();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(::test::effectTimeline(), (std::vector<QString>{kReport, "banner Server Not Available!", kNetworkPage}));
    const Json &context = reports.reports.at(0).contexts["HTTP Request"];
    EXPECT_TRUE(context["statusCode"].is_null());
    EXPECT_EQ(context["response"], "--");
    EXPECT_EQ(context["type"], "connectionError");
}

TEST_F(ServerClientTest, TwoInvalidTokenRepliesSignOutOnce)
{
    server.failWith("common/getAll", 401, QStringLiteral("Invalid Token"));
    auto first = getAll();
    auto second = getAll();
    EXPECT_TRUE(run(std::move(first)).has_value());
    EXPECT_TRUE(run(std::move(second)).has_value());
    EXPECT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(navigator.calls.size(), 1u);
}

// A request made with the token of a sign-in that has ended since: its late "Invalid Token"
// reply must not end the session stored now, nor navigate away from the sign-in screen.
TEST_F(ServerClientTest, LateInvalidTokenReplyOfAnEarlierSignInChangesNothing)
{
    const struct {
        const char *name;
        bool signedInAgain;
    } cases[] = {
        {"while signing in again after the sign-out", false},
        {"after signing in again", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        const QString earlierToken = server.signIn();
        StorageHelper::write(QStringLiteral("token"), earlierToken);
        global.isLoggedOut = false;

        // The first request stalls at the server, holding the earlier token.
        server.delay("common/getAll", 60000, 1);
        auto late = getAll();
        ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/getAll")).empty());

        // Meanwhile the session ends: the server no longer takes the token, and the next
        // request signs out.
        ASSERT_EQ(server.call(QStringLiteral("entry/logOut"), Json{{"skipMiddleWare", true}}, earlierToken).status,
                  200);
        EXPECT_TRUE(run(getAll()).has_value());
        ASSERT_FALSE(AuthHelper::isLoggedIn());
        // Pressing "Sign In" hears the server again; or the user is signed in anew.
        global.isLoggedOut = false;
        QString newToken;
        if (c.signedInAgain) {
            newToken = server.signIn();
            StorageHelper::write(QStringLiteral("token"), newToken);
        }
        ::test::effectTimeline().clear();
        navigator.calls.clear();
        banners.banners.clear();

        server.reset();  // the stalled request goes on, and is refused
        EXPECT_TRUE(run(std::move(late)).has_value());
        EXPECT_EQ(::test::effectTimeline(), (std::vector<QString>{kReport}));
        EXPECT_TRUE(navigator.calls.empty());
        EXPECT_TRUE(banners.banners.empty());
        EXPECT_EQ(AuthHelper::isLoggedIn(), c.signedInAgain);
        if (c.signedInAgain)
            EXPECT_EQ(StorageHelper::read(QStringLiteral("token")).toString(), newToken);
    }
}

// The transport only reports a failure and tells its listener: banners, sign-out and
// navigation are the failure road's, which the program's client has listening.
TEST_F(ServerClientTest, TransportTellsItsFailureListenerAndShowsNothingItself)
{
    struct Listener : RequestFailureListener {
        std::vector<std::pair<std::optional<int>, std::optional<QString>>> heard;
        void requestFailed(const FailedRequest &failure) override
        {
            heard.emplace_back(failure.error.status, failure.sentToken);
        }
    } listener;
    QNetworkAccessManager network;
    BasicApiProvider transport(network);
    transport.setFailureListener(&listener);
    server.failWith("common/getAll", 500, QStringLiteral("Database busy"), 2);
    Json body;
    body["useModel"] = "MemberInfo";
    EXPECT_TRUE(run(transport.jsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body)).has_value());
    EXPECT_TRUE(
        run(transport.jsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body, {.useToken = false})).has_value());
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0].first, 500);
    EXPECT_EQ(listener.heard[0].second, token);
    EXPECT_EQ(listener.heard[1].second, std::nullopt);
    EXPECT_EQ(::test::effectTimeline(), (std::vector<QString>{kReport, kReport}));
}

TEST_F(ServerClientTest, ARequestEndedWithTheRunFailsQuietly)
{
    // At the end of the run the requests still in flight are ended: what awaits them
    // learns it and finishes, with nothing reported, shown or navigated.
    QNetworkAccessManager network;
    BasicApiProvider transport(network);
    server.delay("common/getAll", 5000);
    Json body;
    body["useModel"] = "MemberInfo";
    std::optional<ClientErrorKind> ended;
    bool finished = false;
    async::spawn([](BasicApiProvider &transport, Json body, std::optional<ClientErrorKind> &ended,
                    bool &finished) -> QCoro::Task<void> {
        try {
            co_await transport.jsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body);
        } catch (const ApiError &error) {
            if (error.clientError())
                ended = error.clientError()->kind;
        }
        finished = true;
    }(transport, body, ended, finished));
    ASSERT_EVENTUALLY(!network.findChildren<QNetworkReply *>().isEmpty());
    EXPECT_TRUE(services::endRequestsOf(network));
    EXPECT_TRUE(finished);
    EXPECT_EQ(ended, ClientErrorKind::Cancelled);
    EXPECT_FALSE(services::endRequestsOf(network));
    EXPECT_TRUE(::test::effectTimeline().empty());
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_TRUE(banners.banners.empty());
    EXPECT_TRUE(navigator.calls.empty());
}

// The server handled the request, then the connection ended before its reply. Qt would
// send the request again on a new connection: a read may go again, a write goes at most
// once and fails as a connection that ended.
TEST_F(ServerClientTest, AWriteWhoseReplyIsLostIsNeverSentAgain)
{
    const struct {
        const char *endpoint;
        HttpVerb verb;
        bool repeatable;
    } cases[] = {
        {"common/insertOne", HttpVerb::Post, false},
        {"common/updateOne", HttpVerb::Put, false},
        {"custom/saveSubscription", HttpVerb::Post, false},
        {"common/getAll", HttpVerb::Post, true},
        // Last: the server has ended the sign-in by then.
        {"entry/logOut", HttpVerb::Post, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.endpoint);
        server.reset();
        ::test::effectTimeline().clear();
        const QString endpoint = QString::fromLatin1(c.endpoint);
        // Over a connection kept from an earlier request, as most requests go: Qt takes
        // a connection that closes without a reply there for one the server let go idle.
        ASSERT_FALSE(run(getAll()));
        server.reset();
        // Once only: a copy sent again is answered.
        server.handleThenDrop(endpoint, 1);
        Json body;
        body["useModel"] = "GeneralNote";
        body["useData"] = {{"noteTitle", "x"}};
        const auto error = run(BasicApiProvider::instance().jsonApi(endpoint, c.verb, body, {.reloadOnFail = false}));
        if (c.repeatable) {
            EXPECT_EQ(server.requestsTo(endpoint).size(), 2u);
            continue;
        }
        EXPECT_TRUE(error.has_value());
        EXPECT_EQ(server.requestsTo(endpoint).size(), 1u);
        EXPECT_EQ(::test::effectTimeline(), (std::vector<QString>{kReport, "banner Server Not Available!"}));
    }
}

// A reply to a save that does not read tells the user something went wrong: silence
// would look like success, or make them save again. A read only reports it.
TEST_F(ServerClientTest, AnUnreadableReplyToASaveShowsSomethingWentWrong)
{
    server.malformed(QStringLiteral("common/insertOne"));
    Json body;
    body["useModel"] = "GeneralNote";
    body["useData"] = {{"noteTitle", "x"}};
    EXPECT_TRUE(run(BasicApiProvider::instance().jsonApi(QStringLiteral("common/insertOne"), HttpVerb::Post, body)));
    EXPECT_EQ(::test::effectTimeline(),
              (std::vector<QString>{"report ReplyDecodeError", "banner Something Went Wrong"}));
}

// tryJsonApi gives its caller the reply, or the failure with what came back and the reason
// the server client gives for it: the words a failed jsonApi throws for the same fault.
TEST_F(ServerClientTest, ATriedRequestGivesItsReplyOrItsFailureWithItsReason)
{
    const Json body = {{"useModel", "MemberInfo"}, {"useWhere", {{"status", 1}}}, {"useLimit", 1}};
    const ApiResult answered = ::test::finish(tryJsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body));
    ASSERT_TRUE(answered.succeeded());
    EXPECT_TRUE((*answered)->root()["data"]["docs"].is_array());

    const struct {
        const char *name;
        std::function<void(Server &)> fault;
        std::optional<int> status;  // none: no reply came, or it did not read
        bool fromTheTransport;      // false: the reply came, but does not read
    } cases[] = {
        {"refused", [](Server &s) { s.failWith("common/getAll", 500, QStringLiteral("Database busy")); }, 500, true},
        {"unreadable", [](Server &s) { s.malformed("common/getAll"); }, std::nullopt, false},
        {"dropped", [](Server &s) { s.drop("common/getAll"); }, std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        c.fault(server);
        const std::optional<QString> thrown = run(getAll());
        ASSERT_TRUE(thrown.has_value());
        const ApiResult failed = ::test::finish(tryJsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body));
        ASSERT_FALSE(failed.succeeded());
        EXPECT_FALSE(failed.reason().isEmpty());
        EXPECT_EQ(failed.reason().toStdString(), thrown->toStdString());
        const std::optional<ClientError> &client = failed.failure().clientError();
        EXPECT_EQ(client.has_value(), c.fromTheTransport);
        EXPECT_EQ(client ? client->status : std::nullopt, c.status);
    }
}

// A redirect to another origin is not followed: neither the token nor the body goes
// there. The first server answers every request with a 307 to the second.
TEST_F(ServerClientTest, ARedirectToAnotherOriginIsNotFollowed)
{
    QTcpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost));
    QByteArray heardElsewhere;
    QObject::connect(&elsewhere, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = elsewhere.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] { heardElsewhere += socket->readAll(); });
    });
    QTcpServer redirecting;
    ASSERT_TRUE(redirecting.listen(QHostAddress::LocalHost));
    const QByteArray target =
        "http://127.0.0.1:" + QByteArray::number(elsewhere.serverPort()) + "/ferrowin/_api/common/insertOne";
    QObject::connect(&redirecting, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = redirecting.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, target] {
            if (!socket->readAll().contains("secret-body"))
                return;
            socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + target
                          + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    qputenv("FERROWIN_SERVER_ADDRESS", "http://127.0.0.1:" + QByteArray::number(redirecting.serverPort()));
    Json body;
    body["useModel"] = "GeneralNote";
    body["useData"] = {{"noteTitle", "secret-body"}};
    const auto error = run(BasicApiProvider::instance().jsonApi(QStringLiteral("common/insertOne"), HttpVerb::Post,
                                                                body, {.reloadOnFail = false}));
    server.pointClientHere();
    EXPECT_TRUE(error.has_value());
    // Whatever reached the second server would have arrived by now: the failure came after.
    QCoreApplication::processEvents();
    EXPECT_FALSE(heardElsewhere.contains(token.toUtf8()));
    EXPECT_FALSE(heardElsewhere.contains("secret-body"));
    EXPECT_EQ(heardElsewhere, QByteArray());
}

TEST_F(ServerClientTest, RequestBytesKeepKeyOrderAndCountUtf8Length)
{
    Json body;
    body["useModel"] = "MemberInfo";
    body["useWhere"] = {{"memberName", "Zoë ₹ नमस्ते"}, {"status", 1}};
    body["useSort"] = "memberName";
    ApiReply reply;
    ASSERT_FALSE(
        run(BasicApiProvider::instance().jsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, body), &reply));
    const auto logged = server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(logged.size(), 1u);
    const QByteArray expected =
        R"({"useModel":"MemberInfo","useWhere":{"memberName":"Zoë ₹ नमस्ते","status":1},"useSort":"memberName"})";
    EXPECT_EQ(logged[0].method, QStringLiteral("POST"));
    EXPECT_EQ(logged[0].body, expected);
    EXPECT_EQ(logged[0].headers["content-type"], "application/json");
    EXPECT_EQ(logged[0].headers["content-length"], std::to_string(expected.size()));
    EXPECT_EQ(logged[0].status, 200);
    EXPECT_TRUE(reply->root()["data"]["docs"].is_array());

    const Headers headers = BasicApiProvider::instance().buildHeaders(true, 12);
    EXPECT_EQ(headers, (Headers{{"content-type", "application/json"},
                                {"authorization", "Bearer " + token.toUtf8()},
                                {"content-length", "12"}}));
    EXPECT_EQ(BasicApiProvider::instance().buildHeaders(false, 0).size(), 2);
}

TEST_F(ServerClientTest, UpdateIsTheOnlyPut)
{
    Json body;
    body["useModel"] = "GeneralNote";
    body["useData"] = {{"noteTitle", "x"}};
    body["useUpdateWhere"] = "000000000000000000000000";
    run(BasicApiProvider::instance().jsonApi(QStringLiteral("common/updateOne"), HttpVerb::Put, body));
    const auto logged = server.requestsTo(QStringLiteral("common/updateOne"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].method, QStringLiteral("PUT"));
}

TEST_F(ServerClientTest, UploadSendsNameThenBase64Data)
{
    const QByteArray picture("\x89PNG\r\n\x1a\n-not-really-a-picture", 30);
    ApiReply reply;
    ASSERT_FALSE(run(
        BasicApiProvider::instance().jsonFileApi(QStringLiteral("common/media/profilePicture"), picture, std::nullopt),
        &reply));
    const auto logged = server.requestsTo(QStringLiteral("common/media/profilePicture"));
    ASSERT_EQ(logged.size(), 1u);
    const Json sent = logged[0].json();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.begin().key(), "fileName");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}\\.jpg$"))
                    .match(QString::fromStdString(sent["fileName"]))
                    .hasMatch());
    EXPECT_EQ(sent["fileData"], picture.toBase64().toStdString());
    EXPECT_TRUE(reply->data().is_string());
}

TEST(FileHelper, ExtensionsByMimeType)
{
    const std::pair<const char *, const char *> cases[] = {
        {"image/jpeg", "jpg"},        {"image/png", "png"},       {"image/gif", "gif"},
        {"application/pdf", "pdf"},   {"application/zip", "zip"}, {"text/plain", "txt"},
        {"application/json", "json"}, {"image/webp", "bin"},      {"", "bin"},
    };
    for (const auto &[type, extension] : cases)
        EXPECT_EQ(FileHelper::getExtensionFromMimeType(QString::fromLatin1(type)), QString::fromLatin1(extension))
            << type;
    EXPECT_TRUE(FileHelper::createFileName(QStringLiteral("image/png")).endsWith(QStringLiteral(".png")));
}

TEST_F(ServerClientTest, ReportsAndLogLinesCarryNoSecrets)
{
    QStringList logLines;
    static QStringList *sink = nullptr;
    sink = &logLines;
    QLoggingCategory::setFilterRules(QStringLiteral("ferrowin.http.debug=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { sink->append(m); });

    server.failWith("common/insertOne", 500, QStringLiteral("refused"));
    Json body;
    body["useModel"] = "AdminStaff";
    body["useData"] = {{"staffName", "Asha"},
                       {"staffPassword", "hunter2-secret"},
                       {"nested", Json::array({{{"otp", "918273"}, {"mailPass", "mail-secret"}}})},
                       {"measureMedical", "asthma-secret"},
                       {"measureBloodPressure", "150/95-secret"},
                       {"measureSugarLevel", "sugar-secret"}};
    body["loginPassword"] = "login-secret";
    run(BasicApiProvider::instance().jsonApi(QStringLiteral("common/insertOne"), HttpVerb::Post, body));

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    ASSERT_EQ(reports.reports.size(), 1u);
    const std::string context = reports.reports[0].contexts.dump();
    ASSERT_FALSE(logLines.isEmpty());
    const std::string logged = logLines.join(u'\n').toStdString();
    for (const std::string &secret : {std::string("hunter2-secret"), std::string("918273"), std::string("mail-secret"),
                                      std::string("login-secret"), std::string("asthma-secret"),
                                      std::string("150/95-secret"), std::string("sugar-secret"), token.toStdString()}) {
        EXPECT_EQ(context.find(secret), std::string::npos) << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(context.find("Asha"), std::string::npos);  // the rest of the body is kept
    EXPECT_EQ(context.find("authorization"), std::string::npos);
    EXPECT_EQ(reports.reports[0].tags.at(QStringLiteral("error_type")), QStringLiteral("badResponse"));
}

TEST(Redaction, RemovesSecretKeysWherevertheyStand)
{
    const Json body = Json::parse(
        R"({"a":1,"resetPasswordNew":"x","list":[{"useNewPassword":"y","keep":[{"memberPassword":"z","otp":1}]}],"resetPasswordConfirm":"w"})");
    EXPECT_EQ(redactJson(body).dump(), R"({"a":1,"list":[{"keep":[{}]}]})");
    const Json business = Json::parse(R"({"data":{"businessName":"Iron","mailPass":"m","appId":"i","appAuthId":"a"}})");
    EXPECT_EQ(redactJson(business).dump(), R"({"data":{"businessName":"Iron"}})");
    // A member's health figures leave neither with a save nor with a list reply.
    const Json measurements = Json::parse(
        R"({"data":{"docs":[{"measureWeight":"70","measureMedical":"m","measureBloodPressure":"b","measureSugarLevel":"s"}]}})");
    EXPECT_EQ(redactJson(measurements).dump(), R"({"data":{"docs":[{"measureWeight":"70"}]}})");
    EXPECT_EQ(redactedBody(R"({"data":"eyJ.a.b","message":"ok"})", QStringLiteral("entry/signIn")).dump(),
              R"({"data":"[token]","message":"ok"})");
    EXPECT_EQ(redactedBody("not json"), "not json");
    EXPECT_EQ(redactJson(Json::parse(R"({"loginToken":"t","keep":1})")).dump(), R"({"keep":1})");
    // A body that is one plain value is kept as it is.
    for (const char *plain : {"0", "-1.5", "true", "null", R"("text")"})
        EXPECT_EQ(redactedBody(plain).dump(), plain);
}

// An error page that is not JSON is reported as text, and still without secrets: it may
// echo the request, headers and body together.
TEST(Redaction, TextBodiesLoseTokensAndRedactedValues)
{
    const struct {
        const char *body;
        const char *reported;
    } cases[] = {
        {"<pre>Authorization: Bearer abc.def-ghi</pre>", "<pre>Authorization: [redacted] [token]</pre>"},
        {"<pre>bearer abc.def-ghi</pre>", "<pre>bearer [token]</pre>"},
        {"echo eyJhbGciOi.eyJfaWQiOi.c2lnbmF0dXJl end", "echo [token] end"},
        {R"(<p>{"loginPassword":"hunter2","staffName":"Asha"})",
         R"(<p>{"loginPassword":"[redacted]","staffName":"Asha"})"},
        {"otp=918273&user=asha", "otp=[redacted]&user=asha"},
        {"<b>mailPass: m-secret</b>", "<b>mailPass: [redacted]</b>"},
        {R"(<i>"mailPass": "two words"</i>)", R"(<i>"mailPass": "[redacted]"</i>)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(redactedBody(c.body), c.reported) << c.body;
}

// Nesting far deeper than any reply neither exhausts the stack nor is parsed: it is
// reported as text. A value nested within the bound is still redacted.
TEST(Redaction, DeepNestingIsBoundedAndShallowNestingRedacted)
{
    const QByteArray deep = QByteArray(60000, '[') + QByteArray(60000, ']');
    EXPECT_EQ(redactedBody(deep).get<std::string>().size(), std::size_t(deep.size()));
    QByteArray nested = R"({"otp":"1","keep":2})";
    for (int level = 0; level < 40; ++level)
        nested = "[" + nested + "]";
    const std::string redacted = redactedBody(nested).dump();
    EXPECT_EQ(redacted.find("otp"), std::string::npos);
    EXPECT_NE(redacted.find("\"keep\":2"), std::string::npos);
    // Built in code, deeper than any text the program reads: still walked without recursion.
    Json built = Json::object({{"otp", 1}});
    for (int level = 0; level < 100000; ++level)
        built = Json::array({std::move(built)});
    Json copy = redactJson(built);
    for (int level = 0; level < 100000; ++level)
        copy = Json(std::move(copy.at(0)));
    EXPECT_EQ(copy, Json::object());
}
