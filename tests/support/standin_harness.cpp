/*
 * Drives a separate server process for tests. The constructor starts it with test controls on and
 * reads its port and control secret from its standard output. Each later request opens a fresh
 * loopback HTTP client. The fault, clock, log, token and assistant helpers post JSON to
 * /__control/ routes with the secret header. call sends API requests under /ferrowin/_api/ with an
 * optional bearer token. pointClientHere overwrites process environment variables, and the
 * destructor restores them before stopping the process.
 */
#include "standin_harness.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <csignal>
#include <sys/prctl.h>

namespace ferrowin::test {
namespace {

// Bounds the whole wait for both start-up lines, not each read.
constexpr int kStartTimeoutMs = 30000;

std::string toStd(const QString &text)
{
    return text.toStdString();
}

}  // namespace

StandinServer::StandinServer(Seed seed, const QString &dataDir)
{
    // The port is read back from the server's output rather than chosen here; the seed picks the
    // demo data or an empty store.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--control"),
                          QStringLiteral("--seed"),
                          seed == Seed::Demo ? QStringLiteral("demo") : QStringLiteral("empty")};
    if (!dataDir.isEmpty())
        arguments << QStringLiteral("--data") << dataDir;
    // Only standard error is forwarded, so standard output stays readable for the start-up lines.
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that aborts takes its server with it: a server left behind would keep the test
    // runner's output open, and the runner would wait for it until its time-out.
    _process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    _process.start(QStringLiteral(FERROWIN_STANDIN_SERVER_PATH), arguments);
    // Once it listens the server prints its port, then the secret of its test controls.
    QByteArray output;
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Each wait gets only the time left, so the loop stays within kStartTimeoutMs. It ends once
    // two newlines have arrived, the process has exited, or a wait returns with no data.
    while (output.count('\n') < 2 && !deadline.hasExpired() && _process.state() != QProcess::NotRunning
           && _process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        output += _process.readAllStandardOutput();
    // With fewer lines, value() gives an empty array, so toInt fails or the secret is empty and
    // the check below reports it.
    const QList<QByteArray> lines = output.split('\n');
    bool ok = false;
    const int port = lines.value(0).trimmed().toInt(&ok);
    _controlSecret = lines.value(1).trimmed().toStdString();
    // Output "41234\nS\n" gives port 41234 and secret S. A first line of "0" or "70000" fails
    // here, and _port is then left unset while the destructor still stops any running process.
    if (!ok || port <= 0 || port > 65535 || _controlSecret.empty()) {
        ADD_FAILURE() << "the stand-in server did not start: " << lines.value(0).toStdString();
        return;
    }
    _port = static_cast<quint16>(port);
}

StandinServer::~StandinServer()
{
    // Puts back each variable pointClientHere overwrote: its earlier value, or unset when it had
    // none.
    for (const auto &[name, value] : _savedEnvironment) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
    if (_process.state() != QProcess::NotRunning) {
        // Asks the process to end first; it is killed only if it has not exited within five
        // seconds.
        _process.terminate();
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
}

QString StandinServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_port);
}

void StandinServer::pointClientHere()
{
    // The contacts come from the running server over the control route.
    const DemoAccount demo = demoAccount();
    const std::pair<const char *, QString> values[] = {
        {"FERROWIN_SERVER_ADDRESS", baseUrl()},
        {"FERROWIN_DEMO_MASTER_CONTACT", demo.masterContact},
        {"FERROWIN_DEMO_USER_CONTACT", demo.userContact},
        {"FERROWIN_DEMO_PASSWORD", demo.password},
    };
    for (const auto &[name, value] : values) {
        const char *const key = name;
        // Only the first save of a name is kept, so repeated calls still restore the value from
        // before the first one.
        if (std::none_of(_savedEnvironment.begin(), _savedEnvironment.end(),
                         [key](const auto &saved) { return saved.first == key; }))
            _savedEnvironment.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                                 : std::nullopt);
        qputenv(name, value.toUtf8());
    }
}

StandinServer::Reply StandinServer::control(const std::string &method, const std::string &path,
                                            const nlohmann::ordered_json &body) const
{
    // A new client for each call, with a 60-second read limit.
    httplib::Client client("127.0.0.1", _port);
    client.set_read_timeout(60, 0);
    client.set_tcp_nodelay(true);
    const httplib::Headers headers{{"x-control-secret", _controlSecret}};
    httplib::Result result = method == "GET" ? client.Get(path.c_str(), headers)
                                             : client.Post(path.c_str(), headers, body.dump(), "application/json");
    Reply reply;
    // A transport failure returns the Reply as default-constructed, without a test failure here.
    if (!result)
        return reply;
    reply.status = result->status;
    // Parsing with exceptions off gives a discarded value instead of throwing when the body is not
    // JSON.
    reply.body = nlohmann::ordered_json::parse(result->body, nullptr, false);
    return reply;
}

// Each fault helper below only builds this JSON description, passing its endpoint, mode and
// numbers through unchanged.
void StandinServer::setFault(nlohmann::ordered_json faultBody)
{
    const Reply reply = control("POST", "/__control/fault", faultBody);
    EXPECT_EQ(reply.status, 200) << "fault not set: " << faultBody.dump();
}

void StandinServer::delay(const QString &endpoint, int delayMs, int times)
{
    setFault({{"endpoint", toStd(endpoint)}, {"mode", "delay"}, {"delayMs", delayMs}, {"times", times}});
}

void StandinServer::drop(const QString &endpoint, int times)
{
    setFault({{"endpoint", toStd(endpoint)}, {"mode", "drop"}, {"times", times}});
}

void StandinServer::handleThenDrop(const QString &endpoint, int times)
{
    setFault({{"endpoint", toStd(endpoint)}, {"mode", "handleThenDrop"}, {"times", times}});
}

void StandinServer::capPages(const QString &endpoint, int pageCap, int times)
{
    setFault({{"endpoint", toStd(endpoint)}, {"mode", "pageCap"}, {"pageCap", pageCap}, {"times", times}});
}

void StandinServer::trickle(const QString &endpoint, int intervalMs, int times)
{
    setFault({{"endpoint", toStd(endpoint)}, {"mode", "trickle"}, {"delayMs", intervalMs}, {"times", times}});
}

void StandinServer::oversized(const QString &endpoint, qint64 bytes, bool announce, int times,
                              const std::optional<QByteArray> &head)
{
    nlohmann::ordered_json faultBody = {{"endpoint", toStd(endpoint)},
                                        {"mode", "oversized"},
                                        {"bytes", bytes},
                                        {"announce", announce},
                                        {"times", times}};
    // The optional head is sent as text under "body"; without it that key is absent.
    if (head)
        faultBody["body"] = head->toStdString();
    setFault(std::move(faultBody));
}

void StandinServer::manyRows(const QString &endpoint, const nlohmann::ordered_json &row, qint64 rows, bool endless,
                             int times)
{
    // The row goes as its serialized JSON text, with the count and the endless flag beside it.
    setFault({{"endpoint", toStd(endpoint)},
              {"mode", "rows"},
              {"body", row.dump()},
              {"rows", rows},
              {"endless", endless},
              {"times", times}});
}

void StandinServer::malformed(const QString &endpoint, int times)
{
    setFault({{"endpoint", toStd(endpoint)}, {"mode", "malformed"}, {"times", times}});
}

void StandinServer::failWith(const QString &endpoint, int status, const std::optional<QString> &message, int times)
{
    nlohmann::ordered_json faultBody = {
        {"endpoint", toStd(endpoint)}, {"mode", "status"}, {"status", status}, {"times", times}};
    // Without a message the key is left out of the description.
    if (message)
        faultBody["message"] = toStd(*message);
    setFault(std::move(faultBody));
}

void StandinServer::failWithBody(const QString &endpoint, int status, const QByteArray &body, int times)
{
    // The body travels base64-encoded, so any bytes, not only valid JSON text, fit inside the JSON
    // description.
    setFault({{"endpoint", toStd(endpoint)},
              {"mode", "status"},
              {"status", status},
              {"bodyBase64", body.toBase64().toStdString()},
              {"times", times}});
}

void StandinServer::reset()
{
    EXPECT_EQ(control("POST", "/__control/reset", nlohmann::ordered_json::object()).status, 200);
}

void StandinServer::advanceClock(std::chrono::milliseconds step)
{
    EXPECT_EQ(control("POST", "/__control/clock", {{"advanceMs", step.count()}}).status, 200);
}

std::uint64_t StandinServer::passwordHashingRounds() const
{
    const Reply reply = control("GET", "/__control/hashing", {});
    EXPECT_EQ(reply.status, 200);
    // A failed control call records the failure and yields 0.
    return reply.status == 200 ? reply.body["data"].get<std::uint64_t>() : 0;
}

std::vector<nlohmann::ordered_json> StandinServer::messagesSent() const
{
    std::vector<nlohmann::ordered_json> messages;
    // Flattens each logged request's sent list, in log order, into one list.
    for (const LoggedRequest &request : requests())
        for (const auto &message : request.sent)
            messages.push_back(message);
    return messages;
}

QString StandinServer::lastCodeSent() const
{
    const auto messages = messagesSent();
    // Walks from the newest message, so the latest one with an otp field wins; empty when none has
    // one.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->contains("otp"))
            return QString::fromStdString(it->value("otp", ""));
    return {};
}

nlohmann::ordered_json StandinServer::LoggedRequest::json() const
{
    // Returns a discarded value rather than throwing when the logged body is not JSON.
    return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
}

std::vector<StandinServer::LoggedRequest> StandinServer::requests() const
{
    // The whole log is fetched on every call. A failed call or a reply without data gives an empty
    // list rather than a test failure.
    const Reply reply = control("GET", "/__control/requests", nullptr);
    std::vector<LoggedRequest> out;
    if (reply.status != 200 || !reply.body.contains("data"))
        return out;
    for (const auto &entry : reply.body["data"]) {
        LoggedRequest request;
        request.method = QString::fromStdString(entry.value("method", ""));
        request.path = QString::fromStdString(entry.value("path", ""));
        request.target = QString::fromStdString(entry.value("target", ""));
        request.headers = entry.value("headers", nlohmann::ordered_json::object());
        request.body = QByteArray::fromStdString(entry.value("body", ""));
        // Missing fields become empty strings, an empty object or array, and status 0 when it is
        // not a number.
        request.status = entry["status"].is_number() ? entry["status"].get<int>() : 0;
        request.sent = entry.value("sent", nlohmann::ordered_json::array());
        out.push_back(std::move(request));
    }
    return out;
}

std::vector<StandinServer::LoggedRequest> StandinServer::requestsTo(const QString &endpoint) const
{
    // Exact match: "common/getAll" matches only "/ferrowin/_api/common/getAll", never another
    // endpoint sharing that prefix.
    const QString path = QStringLiteral("/ferrowin/_api/") + endpoint;
    std::vector<LoggedRequest> out;
    for (auto &request : requests())
        if (request.path == path)
            out.push_back(std::move(request));
    return out;
}

void StandinServer::setAssistantScript(const nlohmann::ordered_json &script)
{
    EXPECT_EQ(control("POST", "/__control/assistant", script).status, 200);
}

std::vector<StandinServer::LoggedRequest> StandinServer::assistantRequests() const
{
    std::vector<LoggedRequest> out;
    // Assistant requests are the logged ones whose path starts with /v1beta/, whatever follows.
    for (auto &request : requests())
        if (request.path.startsWith(QStringLiteral("/v1beta/")))
            out.push_back(std::move(request));
    return out;
}

void StandinServer::releaseAssistant()
{
    EXPECT_EQ(control("POST", "/__control/assistant/release", nlohmann::ordered_json::object()).status, 200);
}

QString StandinServer::mintToken(const nlohmann::ordered_json &claims) const
{
    const Reply reply = control("POST", "/__control/token", claims);
    // Empty when the control call fails.
    return reply.status == 200 ? QString::fromStdString(reply.body.value("data", "")) : QString();
}

void StandinServer::setRelease(const nlohmann::ordered_json &fields)
{
    EXPECT_EQ(control("POST", "/__control/release", fields).status, 200);
}

StandinServer::DemoAccount StandinServer::demoAccount() const
{
    const Reply reply = control("GET", "/__control/demo", nullptr);
    // A failed or non-object reply gives an account whose fields are all empty strings.
    const auto data = reply.body.is_object() ? reply.body.value("data", nlohmann::ordered_json::object())
                                             : nlohmann::ordered_json::object();
    auto text = [&](const char *key) { return QString::fromStdString(data.value(key, "")); };
    return {text("countryCode"), text("masterContact"), text("userContact"),
            text("password"),    text("adminContact"),  text("limitedContact")};
}

QString StandinServer::signIn(const QString &userContact) const
{
    const DemoAccount demo = demoAccount();
    // Always signs in with the demo club's master contact and password. Only the user name can be
    // changed, and an empty userContact falls back to the demo user.
    const Reply reply = call(QStringLiteral("entry/signIn"),
                             {{"deviceInfo", nlohmann::ordered_json::object()},
                              {"loginType", "Admin"},
                              {"countryCode", toStd(demo.countryCode)},
                              {"regContact", toStd(demo.masterContact)},
                              {"loginUserName", toStd(userContact.isEmpty() ? demo.userContact : userContact)},
                              {"loginPassword", toStd(demo.password)}});
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // The token is the reply's data string, and is empty on any non-200 status.
    return reply.status == 200 ? QString::fromStdString(reply.body.value("data", "")) : QString();
}

StandinServer::Reply StandinServer::call(const QString &endpoint, const nlohmann::ordered_json &body,
                                         const QString &token, const QString &method) const
{
    httplib::Client client("127.0.0.1", _port);
    client.set_read_timeout(60, 0);
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    // Without a token, no authorization header is sent.
    if (!token.isEmpty())
        headers.emplace("authorization", "Bearer " + toStd(token));
    const std::string path = "/ferrowin/_api/" + toStd(endpoint);
    // Any method other than "PUT" is sent as a POST.
    httplib::Result result = method == QStringLiteral("PUT")
                                 ? client.Put(path.c_str(), headers, body.dump(), "application/json")
                                 : client.Post(path.c_str(), headers, body.dump(), "application/json");
    Reply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.body = nlohmann::ordered_json::parse(result->body, nullptr, false);
    return reply;
}

}  // namespace ferrowin::test
