#pragma once

#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/server/reply_rows.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace ferrowin {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The HTTP verbs the server's endpoints take: an update of a record goes as PUT,
// everything else as POST.
enum class HttpVerb { Post, Put };
// The verb as it goes on the wire: "POST", "PUT".
QByteArray httpVerbText(HttpVerb verb);

// How a request goes besides its verb and body, named where it is sent:
// jsonApi(endpoint, HttpVerb::Post, body, {.useToken = false}).
struct RequestOptions {
    // The request carries the signed-in staff member's token.
    bool useToken = true;
    // A failure that the failure road shows may replace the page with the network-issue
    // page; false keeps the page (a form with everything typed, a lookup while typing).
    bool reloadOnFail = true;
};

// How a request failed, as the failure road and the reports tell it apart.
enum class ClientErrorKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadResponse,
    Cancelled,
    ConnectionError,
    // The reply was larger than any reply of its kind may be, and was aborted.
    TooLarge,
    Unknown
};
QString clientErrorKindText(ClientErrorKind kind);

// A failed request, complete with what came back.
struct ClientError {
    ClientErrorKind kind = ClientErrorKind::Unknown;
    QString text;               // what the transport said
    std::optional<int> status;  // HTTP status, none without a reply
    QByteArray responseBody;    // empty without a reply
    // The request never reached the server (the connection was refused, the host not
    // found): nothing it asked for was done. A connection that ended later may have
    // carried the request, and the server may have done the work.
    bool neverArrived = false;
    bool hasResponse() const { return status.has_value(); }
    bool isNetworkIssue() const;
};

// What a caller receives when its request failed, after the failure road has run.
class ApiError : public std::runtime_error {
public:
    explicit ApiError(const QString &text, std::optional<ClientError> clientError = std::nullopt);
    const std::optional<ClientError> &clientError() const { return m_clientError; }

private:
    std::optional<ClientError> m_clientError;
};

// One request as it goes out, for the interceptor and the logger.
struct OutgoingRequest {
    QString url;
    QString endpoint;
    QByteArray method;
    Headers headers;
    QByteArray body;
};

// The token a request was sent with; none for a request sent without the token.
std::optional<QString> sentToken(const Headers &headers);

// A failed request as the transport hands it to its failure listener.
struct FailedRequest {
    const OutgoingRequest &request;
    const ClientError &error;
    bool reloadOnFail;
    // The token the request was sent with; none for a request sent without the token.
    std::optional<QString> sentToken;
};

// Hears every failed request of the transport, after its report and before the caller
// receives the ApiError.
class RequestFailureListener {
public:
    virtual ~RequestFailureListener() = default;
    virtual void requestFailed(const FailedRequest &failure) = 0;
    // A request succeeded but its reply does not read, after its report. changedData:
    // the request changed data (a save), so the user must not take the silence for success.
    virtual void unreadableReply(const OutgoingRequest &, bool /*changedData*/) {}
};

// The transport through which the program talks to its server: builds the requests,
// sends them through the network access manager it is handed, decodes the replies and
// tells its failure listener of each failure. Every request and failure is logged and
// reported redacted.
class BasicApiProvider {
public:
    // The program's one server client: one network access manager for every request,
    // with the failure road listening.
    static BasicApiProvider &instance();

    explicit BasicApiProvider(QNetworkAccessManager &network);

    // Sends a JSON request and gives the decoded reply. A failure throws ApiError after
    // the failure listener has heard of it.
    QCoro::Task<ApiReply> jsonApi(QString endpoint, HttpVerb verb, nlohmann::ordered_json body,
                                  RequestOptions options = {});
    // jsonApi for a list: each element of the reply's "data.docs" goes to readRow as soon as
    // it has arrived, and the reply given is the rest, with "docs" empty, so that a list of
    // tens of megabytes is never held whole, nor parsed whole. A reply that is not JSON
    // fails as it does for jsonApi, whether the fault lies in a row or elsewhere; so does a
    // reply with more rows than body's "useLimit" asked for, as soon as the row past them
    // arrives (the rest is not awaited).
    //
    // Every request has limits: a reply larger than bounds::kMaxApiReplyBytes (by its
    // Content-Length or its bytes as they arrive) or still arriving at the total deadline
    // is aborted and fails, ClientErrorKind::TooLarge or ReceiveTimeout, on the failure road.
    // A list reply of jsonApi with more rows than its "useLimit" does not read.
    QCoro::Task<ApiReply> jsonListApi(QString endpoint, HttpVerb verb, nlohmann::ordered_json body,
                                      ReplyRowReader readRow, RequestOptions options = {});
    // Uploads a file as {"fileName", "fileData"}; always "POST" with the token. A failure
    // takes the failure road but never opens the network page.
    QCoro::Task<ApiReply> jsonFileApi(QString endpoint, QByteArray bytes, std::optional<QString> mimeType);

    Headers buildHeaders(bool useToken, qsizetype length) const;

    // The network access manager every request goes through (the speed test's download too).
    QNetworkAccessManager &network() const { return m_network; }
    void setFailureListener(RequestFailureListener *listener) { m_failureListener = listener; }

private:
    OutgoingRequest jsonRequest(const QString &endpoint, HttpVerb verb, const nlohmann::ordered_json &body,
                                bool useToken) const;
    QCoro::Task<ApiReply> send(OutgoingRequest request, bool reloadOnFail, std::size_t maxRows,
                               ReplyRowReader readRow = {});

    QNetworkAccessManager &m_network;
    RequestFailureListener *m_failureListener = nullptr;
};

// A reply owned by the code that awaits it, deleted once Qt is done with it.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
using ReplyHolder = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Reads what went wrong from a finished reply.
ClientError clientErrorFrom(QNetworkReply *reply);

}  // namespace ferrowin
