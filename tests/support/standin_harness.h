#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ferrowin::test {

// The stand-in club server as a child process on a free port of 127.0.0.1, with its test
// controls switched on. Stopped when the object goes. Every call here blocks on plain HTTP
// (it never runs the Qt event loop, so it cannot fire the client's timers or replies).
class StandinServer {
public:
    enum class Seed { Demo, Empty };

    // Fails the current test (and leaves isRunning() false) when the server does not start.
    explicit StandinServer(Seed seed = Seed::Demo, const QString &dataDir = {});
    ~StandinServer();
    StandinServer(const StandinServer &) = delete;
    StandinServer &operator=(const StandinServer &) = delete;

    bool isRunning() const { return _port != 0; }
    quint16 port() const { return _port; }
    // What every request to the test controls must carry in "x-control-secret".
    const std::string &controlSecret() const { return _controlSecret; }
    QString baseUrl() const;  // "http://127.0.0.1:PORT"

    // Points the client at this server (FERROWIN_SERVER_ADDRESS) and gives it the demo account
    // (FERROWIN_DEMO_*); the previous values come back when this object goes.
    void pointClientHere();

    // Fault modes, per endpoint ("common/getAll", "common/media/profilePicture", "/5mb.zip",
    // "/ferrowin/_media", or "*" for every request). times 0 = until reset().
    void delay(const QString &endpoint, int delayMs, int times = 0);
    void drop(const QString &endpoint, int times = 0);
    // Handles the request (its changes are kept), then ends the connection without a reply.
    void handleThenDrop(const QString &endpoint, int times = 0);
    // Answers lists in pages of at most pageCap documents, however many were asked for.
    void capPages(const QString &endpoint, int pageCap, int times = 0);
    void malformed(const QString &endpoint, int times = 0);
    // Answers the status with {"message": message}, or with {} when message is nullopt.
    void failWith(const QString &endpoint, int status, const std::optional<QString> &message, int times = 0);
    // Answers the status with exactly these body bytes.
    void failWithBody(const QString &endpoint, int status, const QByteArray &body, int times = 0);
    // Answers with a success whose body never ends: one space every intervalMs.
    void trickle(const QString &endpoint, int intervalMs, int times = 0);
    // Answers with a success of exactly `bytes` bytes, made as they are sent: a JSON reply, or
    // the given head followed by spaces. Its length is announced in Content-Length or, with
    // announce false, not (chunked).
    void oversized(const QString &endpoint, qint64 bytes, bool announce, int times = 0,
                   const std::optional<QByteArray> &head = std::nullopt);
    // Answers a list with `rows` copies of the row, however many were asked for; with
    // endless, every page says another follows it ("hasNextPage" true, "nextPage" the next).
    void manyRows(const QString &endpoint, const nlohmann::ordered_json &row, qint64 rows, bool endless = false,
                  int times = 0);
    // Clears the faults and the request log (not the data), ends running delays and sets
    // the server's clock back to real time.
    void reset();
    // Moves the server's clock on, as if that much time had passed (codes expire, locks end).
    void advanceClock(std::chrono::milliseconds step);
    // The password-hashing rounds the server has run so far: what a password check cost it.
    std::uint64_t passwordHashingRounds() const;

    struct LoggedRequest {
        QString method;
        QString path;                         // "/ferrowin/_api/common/getAll"
        QString target;                       // the path with its query, as sent
        nlohmann::ordered_json headers;       // as received, without "authorization"
        QByteArray body;                      // the bytes as sent
        int status = 0;                       // the reply's status (0: dropped or still running)
        nlohmann::ordered_json sent;          // messages the server "sent": {"channel", "to", "text", ...}
        nlohmann::ordered_json json() const;  // the body parsed, keys in the order sent
    };
    std::vector<LoggedRequest> requests() const;
    // The requests to "/ferrowin/_api/" + endpoint, in order.
    std::vector<LoggedRequest> requestsTo(const QString &endpoint) const;

    // The stand-in generative-AI service at baseUrl(): how it answers from now on
    // ({"chunks", "pauseMs", "ending", "holdAfter"}; until reset()), the prompts it was
    // sent, and letting go of answers held at "holdAfter".
    void setAssistantScript(const nlohmann::ordered_json &script);
    std::vector<LoggedRequest> assistantRequests() const;
    void releaseAssistant();
    // The messages the server "sent" (WhatsApp, SMS, e-mail), oldest first: what a person
    // would read on the receiving end, one-time codes under "otp".
    std::vector<nlohmann::ordered_json> messagesSent() const;
    // The one-time code of the newest message that carries one; "" when none was sent.
    QString lastCodeSent() const;

    // A token signed by this server with exactly these claims (e.g. an old "iat").
    QString mintToken(const nlohmann::ordered_json &claims) const;
    // Changes keys of the release record ("softVersion", "forceUpdate", "specialMessage", ...).
    void setRelease(const nlohmann::ordered_json &fields);

    struct DemoAccount {
        QString countryCode;
        QString masterContact;
        QString userContact;
        QString password;
        QString adminContact;    // a second administrator login
        QString limitedContact;  // a login whose level may add but not edit or delete
    };
    DemoAccount demoAccount() const;
    // Signs in at the demo club ("entry/signIn") as the given login; the demo account by default.
    QString signIn(const QString &userContact = {}) const;

    struct Reply {
        int status = 0;  // 0: no reply
        nlohmann::ordered_json body;
    };
    // Calls an endpoint directly, as a test's own check of the server's data.
    Reply call(const QString &endpoint, const nlohmann::ordered_json &body, const QString &token = {},
               const QString &method = QStringLiteral("POST")) const;

private:
    Reply control(const std::string &method, const std::string &path, const nlohmann::ordered_json &body) const;
    void setFault(nlohmann::ordered_json faultBody);

    QProcess _process;
    quint16 _port = 0;
    std::string _controlSecret;  // what the server printed for its test controls
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> _savedEnvironment;
};

}  // namespace ferrowin::test
