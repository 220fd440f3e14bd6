#pragma once

#include "app/lockedFiles/json_reply.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace ferrowin {

// The request logger: off unless QT_LOGGING_RULES turns "ferrowin.http.debug" on;
// what it prints is always redacted.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)

using Headers = QList<QPair<QByteArray, QByteArray>>;

// How a request failed, as the failure road and the reports tell it apart.
enum class ClientErrorKind { ConnectionTimeout, SendTimeout, ReceiveTimeout, BadResponse, Cancelled, ConnectionError, Unknown };
QString clientErrorKindText(ClientErrorKind kind);

// A failed request, complete with what came back.
struct ClientError {
    ClientErrorKind kind = ClientErrorKind::Unknown;
    QString text;                  // what the transport said
    std::optional<int> status;     // HTTP status, none without a reply
    QByteArray responseBody;       // empty without a reply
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

// Leaves a breadcrumb for every request and reports every failed one, without the
// authorization header and with the values of password and one-time-code keys removed.
class ErrorReportInterceptor {
public:
    static void onRequest(const OutgoingRequest &request);
    static void onError(const OutgoingRequest &request, const ClientError &error);
};

// Keys whose values never leave the program in a report or a log line.
bool isRedactedKey(std::string_view key);
// A copy of a JSON value with the redacted keys' values removed wherever they stand.
nlohmann::ordered_json redactJson(const nlohmann::ordered_json &value);
// A request or reply body made safe to report or log: JSON is redacted by key name
// (and a sign-in reply loses its token), other text is kept as it is.
nlohmann::ordered_json redactedBody(const QByteArray &body, const QString &endpoint = {});
// Headers without "authorization".
nlohmann::ordered_json reportableHeaders(const Headers &headers);

class FileHelper {
public:
    static QString createFileName(const QString &mimeType);
    static QString getExtensionFromMimeType(const QString &mimeType);
};

// The one object through which the program talks to its server.
class BasicApiProvider {
public:
    static BasicApiProvider &instance();

    // Sends a JSON request and gives the decoded reply. A failure throws ApiError after
    // the failure road has run.
    QCoro::Task<ApiReply> jsonApi(QString endpoint, QString method, nlohmann::ordered_json body, bool useToken,
                                  bool reloadOnFail = true);
    // Uploads a file as {"fileName", "fileData"}; always "POST" with the token.
    QCoro::Task<ApiReply> jsonFileApi(QString endpoint, QByteArray bytes, std::optional<QString> mimeType);
    // Downloads the speed-test file and reports the speed.
    QCoro::Task<> testDownloadSpeed();

    Headers buildHeaders(bool useToken, qsizetype length) const;

private:
    BasicApiProvider();
    QNetworkAccessManager &client();
    QCoro::Task<ApiReply> send(OutgoingRequest request, bool reloadOnFail);
    // carriedToken: whether the failed request was sent with the token; only such a
    // request can be refused for an invalid sign-in.
    void handleError(const ClientError &error, bool reloadOnFail, bool carriedToken);

    QNetworkAccessManager *m_client = nullptr;
};

// Reads what went wrong from a finished reply.
ClientError clientErrorFrom(QNetworkReply *reply);

}  // namespace ferrowin
