#include "app/lockedFiles/server/api_service.h"

#include "app/lockedFiles/media/file_helper.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/server/reply_rows.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/settings/build_settings.h"
#include "platform/services/input_bounds.h"
#include "platform/services/process_network.h"
#include "platform/services/reply_limits.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <array>
#include <memory>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;

// The endpoints that only read: a copy sent again changes nothing on the server, so the
// network layer may repeat them on a new connection. Everything else changes data (or
// sends a message, or signs in or out) and goes out at most once.
bool onlyReads(const QString &endpoint)
{
    static const std::array<QLatin1StringView, 9> reads = {
        QLatin1StringView("common/getAll"),
        QLatin1StringView("common/getOne"),
        QLatin1StringView("common/getMultipleAll"),
        QLatin1StringView("common/typeData"),
        QLatin1StringView("common/getSoftwareVersion"),
        QLatin1StringView("custom/aggregateMembers"),
        QLatin1StringView("custom/getPayments"),
        QLatin1StringView("custom/dashboardData"),
        QLatin1StringView("share/getPdf"),
    };
    return std::find(reads.begin(), reads.end(), endpoint) != reads.end();
}

// The most rows a list request asks for: its "useLimit" when that is a positive whole
// number; 0 (any number) for a request of everything or no list at all.
std::size_t rowsAskedFor(const Json &body)
{
    if (!body.is_object())
        return 0;
    const auto limit = body.find("useLimit");
    if (limit == body.end() || !limit->is_number_integer() || limit->get<std::int64_t>() <= 0)
        return 0;
    return std::size_t(limit->get<std::int64_t>());
}

// Throws JsonError when the reply's list ("data.docs") holds more rows than were asked for.
void checkRowCount(const JsonReply &reply, std::size_t maxRows)
{
    if (maxRows == 0)
        return;
    simdjson::dom::array docs;
    if (reply.root()["data"]["docs"].get_array().get(docs) == simdjson::SUCCESS && docs.size() > maxRows)
        throw JsonError("the reply holds more rows than were asked for");
}

// At most this much of a list reply waits in the network layer for the client to read it.
constexpr qint64 kListReplyPiece = 1024 * 1024;

// A list reply read while it arrives, its rows taken out as they come. A reply that is not
// a success is left whole to the network layer (up to the size of any reply), for the
// failure road to read.
class ListReplyReader {
public:
    ListReplyReader(ReplyRowReader readRow, std::size_t maxRows, bool keepForLog)
        : m_rows(std::move(readRow), maxRows), m_keepForLog(keepForLog)
    {}

    // Reads what has arrived so far. A reply found not to read is aborted: the rest of it
    // could not change that. (The abort is queued: it ends the awaiting coroutine, which
    // owns this reader.)
    void take(QNetworkReply &reply)
    {
        if (m_rows.refused())
            return;
        if (!m_success) {
            const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (!status.isValid())
                return;
            m_success = status.toInt() >= 200 && status.toInt() < 300;
            if (!*m_success)
                reply.setReadBufferSize(bounds::kMaxApiReplyBytes + 1);
        }
        if (!*m_success)
            return;
        while (reply.bytesAvailable() > 0) {
            const qint64 wanted = std::min(reply.bytesAvailable(), kListReplyPiece);
            if (m_piece.size() < std::size_t(wanted) + simdjson::SIMDJSON_PADDING)
                m_piece.resize(std::size_t(wanted) + simdjson::SIMDJSON_PADDING);
            const qint64 read = reply.read(m_piece.data(), wanted);
            if (read <= 0)
                return;
            m_received += std::size_t(read);
            if (m_keepForLog)
                m_logged.append(m_piece.data(), qsizetype(read));
            m_rows.feed(std::string_view(m_piece.data(), std::size_t(read)));
            if (m_rows.refused()) {
                m_piece = std::vector<char>();
                QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
                return;
            }
        }
    }

    // The reply was found not to read while it arrived.
    bool refused() const { return m_rows.refused(); }

    // The rest of a reply that has finished well, or its whole body when it was left to the
    // network layer; throws JsonError for a reply that is not JSON.
    simdjson::padded_string finish(QNetworkReply &reply)
    {
        take(reply);
        if (!m_success || !*m_success) {
            const QByteArray body = reply.readAll();
            m_received += std::size_t(body.size());
            if (m_keepForLog)
                m_logged.append(body);
            return simdjson::padded_string(body.constData(), std::size_t(body.size()));
        }
        m_piece = std::vector<char>();
        return m_rows.finish();
    }

    std::size_t received() const { return m_received; }
    // The whole reply as it came, for the request log; empty unless kept for it.
    const QByteArray &logged() const { return m_logged; }

private:
    ArrivingRows m_rows;
    bool m_keepForLog;
    std::optional<bool> m_success;
    std::vector<char> m_piece;
    std::size_t m_received = 0;
    QByteArray m_logged;
};

}  // namespace

QString clientErrorKindText(ClientErrorKind kind)
{
    switch (kind) {
    case ClientErrorKind::ConnectionTimeout:
        return QStringLiteral("connectionTimeout");
    case ClientErrorKind::SendTimeout:
        return QStringLiteral("sendTimeout");
    case ClientErrorKind::ReceiveTimeout:
        return QStringLiteral("receiveTimeout");
    case ClientErrorKind::BadResponse:
        return QStringLiteral("badResponse");
    case ClientErrorKind::Cancelled:
        return QStringLiteral("cancel");
    case ClientErrorKind::ConnectionError:
        return QStringLiteral("connectionError");
    case ClientErrorKind::TooLarge:
        return QStringLiteral("tooLarge");
    case ClientErrorKind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QByteArray httpVerbText(HttpVerb verb)
{
    switch (verb) {
    case HttpVerb::Put:
        return QByteArrayLiteral("PUT");
    case HttpVerb::Post:
        break;
    }
    return QByteArrayLiteral("POST");
}

bool ClientError::isNetworkIssue() const
{
    return kind == ClientErrorKind::ConnectionTimeout || kind == ClientErrorKind::SendTimeout
           || kind == ClientErrorKind::ReceiveTimeout;
}

ApiError::ApiError(const QString &text, std::optional<ClientError> clientError)
    : std::runtime_error(text.toStdString()), m_clientError(std::move(clientError))
{}

ClientError clientErrorFrom(QNetworkReply *reply)
{
    ClientError error;
    error.text = reply->errorString();
    if (services::endedWithTheRun(reply)) {
        error.kind = ClientErrorKind::Cancelled;
        return error;
    }
    // Aborted by its limits: whatever status came, the reply is not there to read.
    switch (services::replyOverrun(*reply)) {
    case services::ReplyOverrun::TooLarge:
        error.kind = ClientErrorKind::TooLarge;
        error.text = QStringLiteral("the reply was larger than any reply may be");
        return error;
    case services::ReplyOverrun::PastDeadline:
        error.kind = ClientErrorKind::ReceiveTimeout;
        error.text = QStringLiteral("the reply did not arrive whole in time");
        return error;
    case services::ReplyOverrun::None:
        break;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply whose head had come but whose body stopped coming (the transfer time-out) was
    // never answered whole: it is a time-out, whatever status its head gave.
    const bool bodyTimedOut =
        reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError;
    if (status.isValid() && !bodyTimedOut) {
        error.status = status.toInt();
        error.responseBody = reply->readAll();
        error.kind = ClientErrorKind::BadResponse;
        return error;
    }
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        error.neverArrived = true;
        break;
    default:
        break;
    }
    switch (reply->error()) {
    // The program aborts a request only when the run ends (above), so any other
    // cancelled one is the transfer time-out expiring: nothing arrived in time.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        error.kind = ClientErrorKind::ReceiveTimeout;
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    // The connection closed before a reply to a request that goes out at most once.
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        error.kind = ClientErrorKind::ConnectionError;
        break;
    default:
        error.kind = ClientErrorKind::Unknown;
        break;
    }
    return error;
}

std::optional<QString> sentToken(const Headers &headers)
{
    static const QByteArray bearer = QByteArrayLiteral("Bearer ");
    for (const auto &[name, value] : headers) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(value.startsWith(bearer) ? value.mid(bearer.size()) : value);
    }
    return std::nullopt;
}

BasicApiProvider::BasicApiProvider(QNetworkAccessManager &network) : m_network(network) {}

Headers BasicApiProvider::buildHeaders(bool useToken, qsizetype length) const
{
    Headers headers;
    headers.append({QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")});
    if (useToken)
        headers.append({QByteArrayLiteral("authorization"), "Bearer " + AuthHelper::getAuthToken().toUtf8()});
    headers.append({QByteArrayLiteral("content-length"), QByteArray::number(length)});
    return headers;
}

OutgoingRequest BasicApiProvider::jsonRequest(const QString &endpoint, HttpVerb verb, const Json &body,
                                              bool useToken) const
{
    OutgoingRequest request;
    request.url = settings::apiAddress(endpoint);
    request.endpoint = endpoint;
    request.method = httpVerbText(verb);
    request.body = QByteArray::fromStdString(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    request.headers = buildHeaders(useToken, request.body.size());
    return request;
}

QCoro::Task<ApiReply> BasicApiProvider::jsonApi(QString endpoint, HttpVerb verb, Json body, RequestOptions options)
{
    co_return co_await send(jsonRequest(endpoint, verb, body, options.useToken), options.reloadOnFail,
                            rowsAskedFor(body));
}

QCoro::Task<ApiReply> BasicApiProvider::jsonListApi(QString endpoint, HttpVerb verb, Json body, ReplyRowReader readRow,
                                                    RequestOptions options)
{
    co_return co_await send(jsonRequest(endpoint, verb, body, options.useToken), options.reloadOnFail,
                            rowsAskedFor(body), std::move(readRow));
}

QCoro::Task<ApiReply> BasicApiProvider::jsonFileApi(QString endpoint, QByteArray bytes, std::optional<QString> mimeType)
{
    Json body;
    body["fileName"] = FileHelper::createFileName(mimeType.value_or(QStringLiteral("image/jpeg"))).toStdString();
    body["fileData"] = bytes.toBase64().toStdString();
    // Pictures are uploaded from forms: a failed upload shows its banner and leaves the
    // form with everything typed, as a failed save does; no network page replaces it.
    co_return co_await jsonApi(std::move(endpoint), HttpVerb::Post, std::move(body), {.reloadOnFail = false});
}

QCoro::Task<ApiReply> BasicApiProvider::send(OutgoingRequest request, bool reloadOnFail, std::size_t maxRows,
                                             ReplyRowReader readRow)
{
    ErrorReportInterceptor::onRequest(request);
    QNetworkRequest networkRequest{QUrl(request.url)};
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(int(settings::requestTimeout().count()));

    ReplyHolder reply(onlyReads(request.endpoint)
                          ? m_network.sendCustomRequest(networkRequest, request.method, request.body)
                          : services::sendAtMostOnce(m_network, networkRequest, request.method, request.body));
    services::limitReply(*reply, {bounds::kMaxApiReplyBytes, services::requestDeadline(bounds::kRequestDeadline)});
    std::optional<ListReplyReader> list;
    QMetaObject::Connection arriving;
    if (readRow) {
        list.emplace(std::move(readRow), maxRows, lcHttp().isDebugEnabled());
        reply->setReadBufferSize(kListReplyPiece);
        arriving = QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                                    [&list, &reply] { list->take(*reply); });
    }
    co_await reply.get();
    QObject::disconnect(arriving);

    // A list that was refused while it arrived was aborted for it: it did not read, as a
    // reply that came whole and does not read.
    if (list && list->refused()) {
        const std::string unreadable = [&] {
            try {
                list->finish(*reply);
            } catch (const JsonError &error) {
                return std::string(error.what());
            }
            return std::string("the reply is not JSON");
        }();
        ErrorReportInterceptor::onResponse(request, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                           list->logged());
        ErrorReportInterceptor::onUnreadableReply(request, QString::fromStdString(unreadable));
        if (m_failureListener)
            m_failureListener->unreadableReply(request, !onlyReads(request.endpoint));
        throw ApiError(QString::fromStdString(unreadable));
    }

    if (reply->error() != QNetworkReply::NoError || services::replyOverrun(*reply) != services::ReplyOverrun::None) {
        const ClientError error = clientErrorFrom(reply.get());
        // A request ended with the run failed nowhere: nothing to log, report or show.
        if (error.kind == ClientErrorKind::Cancelled)
            throw ApiError(error.text, error);
        ErrorReportInterceptor::onResponse(request, error.status.value_or(0), error.responseBody);
        ErrorReportInterceptor::onError(request, error);
        if (m_failureListener)
            m_failureListener->requestFailed({request, error, reloadOnFail, sentToken(request.headers)});
        throw ApiError(error.text, error);
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    simdjson::padded_string body;
    std::size_t received = 0;
    std::optional<std::string> unread;
    if (list) {
        try {
            body = list->finish(*reply);
        } catch (const JsonError &error) {
            unread = error.what();
        }
        received = list->received();
        ErrorReportInterceptor::onResponse(request, status, list->logged());
    } else {
        // Read straight into the form the parser takes, so that a reply of megabytes is held
        // once while it is parsed.
        const qint64 available = std::max<qint64>(reply->bytesAvailable(), 0);
        body = simdjson::padded_string{std::size_t(available)};
        if (const qint64 read = reply->read(body.data(), available); read != available)
            body = simdjson::padded_string(body.data(), std::size_t(std::max<qint64>(read, 0)));
        ErrorReportInterceptor::onResponse(request, status,
                                           QByteArray::fromRawData(body.data(), qsizetype(body.size())));
    }
    try {
        if (unread)
            throw JsonError(*unread);
        ApiReply parsed = JsonReply::parse(std::move(body), received);
        checkRowCount(*parsed, maxRows);
        co_return parsed;
    } catch (const std::exception &error) {
        // A reply we cannot read is a fault to report, not a failure to show the user.
        ErrorReportInterceptor::onUnreadableReply(request, QString::fromUtf8(error.what()));
        if (m_failureListener)
            m_failureListener->unreadableReply(request, !onlyReads(request.endpoint));
        throw ApiError(QString::fromUtf8(error.what()));
    }
}

}  // namespace ferrowin
