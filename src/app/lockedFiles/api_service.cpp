/*
 * Carries every server call: BasicApiProvider turns an endpoint and a JSON body into a request and
 * sends it through one lazily created network manager with a transfer time-out. It parses the
 * reply, or turns a failure into a ClientError thrown inside an ApiError. Each request leaves a
 * breadcrumb, and each failure is logged, reported to the crash reporter and passed to
 * handleError. handleError shows a banner, signs out, or replaces the route with the network-issue
 * page. Before any body or header reaches a log or report, the redaction helpers remove secret
 * keys, the authorization header, the live token and uploaded file contents. testDownloadSpeed
 * times a download, shows the result and posts it.
 */
#include "app/lockedFiles/api_service.h"

#include "app/settings/build_settings.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/auth_helper.h"
#include "app/lockedFiles/banners.h"
#include "platform/services/crash_reporter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include <array>
#include <memory>

namespace ferrowin {

// At the default info level the debug request and response lines stay off until the category is
// enabled.
Q_LOGGING_CATEGORY(lcHttp, "ferrowin.http", QtInfoMsg)

namespace {

using Json = nlohmann::ordered_json;

// A server message holding this marker is shown as the text after it, and it never leads to the
// network-issue route.
const QString kNotAcceptableMarker = QStringLiteral("NotAcceptableError: ");

std::string utf8(const QString &text) { return text.toStdString(); }

struct ReplyDeleter {
    // deleteLater defers deletion to the event loop, so dropping the holder inside code resumed
    // from one of the reply's signals does not delete the reply during its own emission.
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
using ReplyHolder = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Only an exact match counts; the same text with anything added is treated as an ordinary message.
bool isInvalidSignInMessage(const QString &message)
{
    static const std::array<QString, 3> messages = {
        QStringLiteral("Invalid Login!"),
        QStringLiteral("Invalid Token"),
        QStringLiteral("FastifyError [FST_JWT_AUTHORIZATION_TOKEN_INVALID]: Authorization token is invalid: "
                       "The token is malformed."),
    };
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

QString currentStoredToken()
{
    // Returns an empty string when signed out, which makes scrubToken do nothing.
    return AuthHelper::isLoggedIn() ? AuthHelper::getAuthToken() : QString();
}

// Replaces every occurrence of the live token inside texts: a reply or a body that
// echoes the token must not carry it into a report or a log line.
void scrubToken(Json &value, const std::string &token)
{
    if (token.empty())
        return;
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // Every occurrence is replaced in turn: "a T b T" with token "T" becomes "a [token] b
        // [token]".
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), "[token]");
        value = text;
    } else if (value.is_structured()) {
        // Recurses into objects and arrays; only string values are scrubbed, never the keys.
        for (auto &child : value)
            scrubToken(child, token);
    }
}

void logRequest(const OutgoingRequest &request)
{
    // Returning early skips the parsing and redaction when nobody will read the line.
    if (!lcHttp().isDebugEnabled())
        return;
    qCDebug(lcHttp).noquote() << request.method << request.url << QString::fromStdString(reportableHeaders(request.headers).dump())
                              << QString::fromStdString(redactedBody(request.body, request.endpoint).dump());
}

void logResponse(const OutgoingRequest &request, int status, const QByteArray &body)
{
    if (!lcHttp().isDebugEnabled())
        return;
    qCDebug(lcHttp).noquote() << status << request.method << request.url
                              << QString::fromStdString(redactedBody(body, request.endpoint).dump());
}

}  // namespace

// Unknown, and any value outside the enumerators, fall through to "unknown".
QString clientErrorKindText(ClientErrorKind kind)
{
    switch (kind) {
    case ClientErrorKind::ConnectionTimeout: return QStringLiteral("connectionTimeout");
    case ClientErrorKind::SendTimeout: return QStringLiteral("sendTimeout");
    case ClientErrorKind::ReceiveTimeout: return QStringLiteral("receiveTimeout");
    case ClientErrorKind::BadResponse: return QStringLiteral("badResponse");
    case ClientErrorKind::Cancelled: return QStringLiteral("cancel");
    case ClientErrorKind::ConnectionError: return QStringLiteral("connectionError");
    case ClientErrorKind::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// Only the three time-outs count; a refused or lost connection is not a network issue here.
bool ClientError::isNetworkIssue() const
{
    return kind == ClientErrorKind::ConnectionTimeout || kind == ClientErrorKind::SendTimeout
        || kind == ClientErrorKind::ReceiveTimeout;
}

ApiError::ApiError(const QString &text, std::optional<ClientError> clientError)
    : std::runtime_error(text.toStdString()), m_clientError(std::move(clientError))
{
}

// The match is exact and case-sensitive, so "Password" or "userPassword" are kept.
bool isRedactedKey(std::string_view key)
{
    static constexpr std::array<std::string_view, 11> keys = {
        "loginPassword", "resetPasswordNew", "resetPasswordConfirm", "useNewPassword", "staffPassword",
        "memberPassword", "mailPass", "otp", "token", "authorization", "password",
    };
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Redacted keys are dropped entirely, not masked, at any depth: {"user":"a","password":"x"}
// becomes {"user":"a"}, and the same happens inside arrays of objects.
Json redactJson(const Json &value)
{
    if (value.is_object()) {
        Json result = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!isRedactedKey(it.key()))
                result[it.key()] = redactJson(it.value());
        }
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (const auto &element : value)
            result.push_back(redactJson(element));
        return result;
    }
    return value;
}

Json redactedBody(const QByteArray &body, const QString &endpoint)
{
    // An empty body is reported as "--".
    if (body.isEmpty())
        return "--";
    // Parsing without exceptions yields a discarded value on bad input, and text that is not JSON
    // is returned as it stands.
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (parsed.is_discarded())
        return body.toStdString();
    Json result = redactJson(parsed);
    // A successful sign-in answers the new token as the bare "data" text.
    if (endpoint == u"entry/signIn" && result.is_object() && result.contains("data"))
        result["data"] = "[token]";
    // Uploaded files are reported by size, not by content.
    if (result.is_object() && result.contains("fileData") && result["fileData"].is_string())
        result["fileData"] = "[" + std::to_string(result["fileData"].get_ref<const std::string &>().size()) + " characters]";
    scrubToken(result, utf8(currentStoredToken()));
    return result;
}

Json reportableHeaders(const Headers &headers)
{
    Json result = Json::object();
    for (const auto &[name, value] : headers) {
        // Header names are compared without regard to case, so "Authorization" is dropped too.
        if (name.compare("authorization", Qt::CaseInsensitive) != 0)
            result[name.toStdString()] = value.toStdString();
    }
    return result;
}

void ErrorReportInterceptor::onRequest(const OutgoingRequest &request)
{
    services::Breadcrumb crumb;
    crumb.type = QStringLiteral("http");
    crumb.category = QStringLiteral("http");
    crumb.message = QStringLiteral("API Request");
    crumb.data = {{"method", request.method.toStdString()},
                  {"url", utf8(request.url)},
                  {"headers", reportableHeaders(request.headers)}};
    services::CrashReporter::instance().addBreadcrumb(std::move(crumb));
    logRequest(request);
}

void ErrorReportInterceptor::onError(const OutgoingRequest &request, const ClientError &error)
{
    // A 406 reply produces no error report.
    if (error.status == 406)
        return;
    Json context;
    context["url"] = utf8(request.url);
    context["method"] = request.method.toStdString();
    context["headers"] = reportableHeaders(request.headers);
    // A request without a body reports null here, not "--".
    context["data"] = request.body.isEmpty() ? Json(nullptr) : redactedBody(request.body, request.endpoint);
    context["statusCode"] = error.status ? Json(*error.status) : Json(nullptr);
    context["response"] = error.hasResponse() ? redactedBody(error.responseBody, request.endpoint) : Json("--");
    context["type"] = utf8(clientErrorKindText(error.kind));

    services::CrashReporter::Capture capture;
    capture.errorType = QStringLiteral("HttpRequestError");
    capture.errorText = error.text;
    capture.stackTrace = services::CrashReporter::currentStackTrace();
    capture.contexts["HTTP Request"] = std::move(context);
    capture.tags[QStringLiteral("endpoint")] = request.url;
    capture.tags[QStringLiteral("error_type")] = clientErrorKindText(error.kind);
    services::CrashReporter::instance().capture(std::move(capture));
}

QString FileHelper::getExtensionFromMimeType(const QString &mimeType)
{
    static const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 7> extensions = {{
        {QLatin1StringView("image/jpeg"), QLatin1StringView("jpg")},
        {QLatin1StringView("image/png"), QLatin1StringView("png")},
        {QLatin1StringView("image/gif"), QLatin1StringView("gif")},
        {QLatin1StringView("application/pdf"), QLatin1StringView("pdf")},
        {QLatin1StringView("application/zip"), QLatin1StringView("zip")},
        {QLatin1StringView("text/plain"), QLatin1StringView("txt")},
        {QLatin1StringView("application/json"), QLatin1StringView("json")},
    }};
    for (const auto &[type, extension] : extensions) {
        if (mimeType == type)
            return extension;
    }
    return QStringLiteral("bin");
}

QString FileHelper::createFileName(const QString &mimeType)
{
    // The microsecond value is divided back by 1000, so the name is the milliseconds since the
    // epoch plus the extension: 123456 ms and "image/png" give "123456.png".
    const qint64 micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    return QString::number(micros / 1000) + u'.' + getExtensionFromMimeType(mimeType);
}

ClientError clientErrorFrom(QNetworkReply *reply)
{
    ClientError error;
    error.text = reply->errorString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Any HTTP status means the server answered, so the error is BadResponse whatever the code,
    // and the body is kept for the message.
    if (status.isValid()) {
        error.status = status.toInt();
        error.responseBody = reply->readAll();
        error.kind = ClientErrorKind::BadResponse;
        return error;
    }
    switch (reply->error()) {
    // The program never aborts a request itself, so a cancelled one is the transfer
    // time-out expiring: nothing arrived in time.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: error.kind = ClientErrorKind::ReceiveTimeout; break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError: error.kind = ClientErrorKind::ConnectionError; break;
    default: error.kind = ClientErrorKind::Unknown; break;
    }
    return error;
}

BasicApiProvider &BasicApiProvider::instance()
{
    // The pointer is never deleted, so the provider outlives the destruction of static objects at
    // exit.
    static BasicApiProvider *provider = new BasicApiProvider;  // kept for the whole run
    return *provider;
}

BasicApiProvider::BasicApiProvider() = default;

QNetworkAccessManager &BasicApiProvider::client()
{
    if (!m_client) {
        // Created on first use, on the thread of that first call.
        m_client = new QNetworkAccessManager;
        // Every request ends: one that stalls longer than the time-out fails as a
        // receive time-out instead of keeping its screen waiting for ever.
        m_client->setTransferTimeout(int(settings::requestTimeout().count()));
    }
    return *m_client;
}

Headers BasicApiProvider::buildHeaders(bool useToken, qsizetype length) const
{
    Headers headers;
    // The content-length comes from the body size the caller passes in.
    headers.append({QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")});
    if (useToken)
        headers.append({QByteArrayLiteral("authorization"), "Bearer " + AuthHelper::getAuthToken().toUtf8()});
    headers.append({QByteArrayLiteral("content-length"), QByteArray::number(length)});
    return headers;
}

QCoro::Task<ApiReply> BasicApiProvider::jsonApi(QString endpoint, QString method, Json body, bool useToken,
                                                bool reloadOnFail)
{
    OutgoingRequest request;
    request.url = settings::apiAddress(endpoint);
    request.endpoint = endpoint;
    request.method = method.toUtf8();
    // The replace handler swaps invalid UTF-8 for a replacement character instead of throwing.
    request.body = QByteArray::fromStdString(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    request.headers = buildHeaders(useToken, request.body.size());
    co_return co_await send(std::move(request), reloadOnFail);
}

QCoro::Task<ApiReply> BasicApiProvider::jsonFileApi(QString endpoint, QByteArray bytes, std::optional<QString> mimeType)
{
    Json body;
    // Without a MIME type the upload is named as a JPEG, ending in ".jpg".
    body["fileName"] = utf8(FileHelper::createFileName(mimeType.value_or(QStringLiteral("image/jpeg"))));
    body["fileData"] = bytes.toBase64().toStdString();
    // File uploads always carry the token and always allow the failure route.
    co_return co_await jsonApi(std::move(endpoint), QStringLiteral("POST"), std::move(body), true, true);
}

QCoro::Task<ApiReply> BasicApiProvider::send(OutgoingRequest request, bool reloadOnFail)
{
    // The breadcrumb is recorded before sending, so a later crash report shows the request even if
    // no reply ever arrives.
    ErrorReportInterceptor::onRequest(request);
    QNetworkRequest networkRequest{QUrl(request.url)};
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(int(settings::requestTimeout().count()));

    ReplyHolder reply(client().sendCustomRequest(networkRequest, request.method, request.body));
    // Waiting on the reply resumes when it has finished, whether it succeeded or failed.
    co_await reply.get();

    // The order is log, report, handle, then throw: the user sees the banner or route change, and
    // the caller still gets the exception.
    if (reply->error() != QNetworkReply::NoError) {
        const ClientError error = clientErrorFrom(reply.get());
        logResponse(request, error.status.value_or(0), error.responseBody);
        ErrorReportInterceptor::onError(request, error);
        // Whether this request carried a token decides between signing out and showing the
        // message.
        const bool carriedToken = std::any_of(request.headers.cbegin(), request.headers.cend(), [](const auto &header) {
            return header.first.compare("authorization", Qt::CaseInsensitive) == 0;
        });
        handleError(error, reloadOnFail, carriedToken);
        throw ApiError(error.text, error);
    }

    const QByteArray body = reply->readAll();
    logResponse(request, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), body);
    try {
        // A reply that fails to parse is reported as ReplyDecodeError and rethrown as an ApiError
        // without a ClientError.
        co_return JsonReply::parse(body);
    } catch (const std::exception &error) {
        // A reply we cannot read is a fault to report, not a failure to show the user.
        services::CrashReporter::Capture capture;
        capture.errorType = QStringLiteral("ReplyDecodeError");
        capture.errorText = QString::fromUtf8(error.what());
        capture.stackTrace = services::CrashReporter::currentStackTrace();
        capture.tags[QStringLiteral("endpoint")] = request.url;
        services::CrashReporter::instance().capture(std::move(capture));
        throw ApiError(QString::fromUtf8(error.what()));
    }
}

// Chooses the message: no response gives "Server Not Available!", an unreadable response gives
// "Something Went Wrong", and otherwise the server's own message is used, cut after the marker
// when it holds one.
void BasicApiProvider::handleError(const ClientError &error, bool reloadOnFail, bool carriedToken)
{
    const bool networkIssue = error.isNetworkIssue();
    QString message;
    bool notAcceptable = false;
    if (!error.hasResponse()) {
        message = QStringLiteral("Server Not Available!");
    } else {
        std::optional<QString> replyMessage;
        try {
            replyMessage = JsonReply::parse(error.responseBody)->message();
        } catch (const JsonError &) {
        }
        if (!replyMessage) {
            message = QStringLiteral("Something Went Wrong");
        } else if (replyMessage->contains(kNotAcceptableMarker)) {
            // value(1) keeps the text between the first and second marker, or empty text:
            // "NotAcceptableError: Plan full" gives "Plan full".
            message = replyMessage->split(kNotAcceptableMarker).value(1);
            notAcceptable = true;
        } else {
            message = *replyMessage;
        }
    }

    if (isInvalidSignInMessage(message)) {
        // A rejected token signs the user out and returns at once: no banner and no route change.
        if (carriedToken) {
            localLogoutAction(QStringLiteral("Login Session Expired"));
            return;
        }
        // A request without a token has no sign-in to lose: the server refused what was
        // typed (a wrong password), and the user reads that where they typed it.
        notAcceptable = true;
    }
    myMaterialBanner(message, BannerType::Error);
    // The network-issue page replaces the route only for failures that are not "not acceptable"
    // and only when the caller asked for it.
    if (!notAcceptable && reloadOnFail)
        replaceRoute(QStringLiteral("/network-issue"), {{QStringLiteral("isNetworkIssue"), networkIssue}});
}

QCoro::Task<> BasicApiProvider::testDownloadSpeed()
{
    GlobalController *global = GlobalController::find();
    // The flag stops a second test from overlapping a running one.
    if (!global || global->isSpeedTesting)
        co_return;
    // The guard lets the code notice that the controller was destroyed during the waits below.
    QPointer<GlobalController> guard(global);
    global->isSpeedTesting = true;
    global->downloadSpeed.set(QStringLiteral("..."));

    try {
        OutgoingRequest request;
        request.url = settings::speedTestAddress();
        request.endpoint = QStringLiteral("5mb.zip");
        request.method = QByteArrayLiteral("GET");
        ErrorReportInterceptor::onRequest(request);

        QElapsedTimer stopwatch;
        stopwatch.start();
        QNetworkRequest networkRequest{QUrl(request.url)};
        networkRequest.setTransferTimeout(int(settings::requestTimeout().count()));
        ReplyHolder reply(client().get(networkRequest));
        qint64 received = 0;
        // downloadProgress reports a running total, so received always holds the latest byte
        // count.
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&received](qint64 bytes, qint64) { received = bytes; });
        // The bytes themselves are of no use: drop them as they arrive.
        QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [raw = reply.get()] { raw->skip(raw->bytesAvailable()); });
        co_await reply.get();
        if (reply->error() != QNetworkReply::NoError) {
            const ClientError error = clientErrorFrom(reply.get());
            ErrorReportInterceptor::onError(request, error);
            throw ApiError(error.text, error);
        }
        // A download faster than the clock's resolution still counts one millisecond.
        const qint64 milliseconds = std::max<qint64>(1, stopwatch.elapsed());
        // For 5,000,000 bytes in 2000 ms: 40,000,000 bits is 40 megabits, divided by 2 seconds
        // gives "20.00".
        const double megabitsPerSecond = double(received) * 8.0 / 1'000'000.0 / (double(milliseconds) / 1000.0);
        const QString speed = QString::number(megabitsPerSecond, 'f', 2);
        if (guard)
            guard->downloadSpeed.set(speed);
        try {
            Json body = Json::object();
            body["netSpeed"] = utf8(speed);
            co_await jsonApi(QStringLiteral("custom/netSpeed"), QStringLiteral("POST"), std::move(body), true);
        } catch (const ApiError &) {
            // Already shown by the failure road.
        }
    } catch (const std::exception &error) {
        // Any other failure is reported and not rethrown, so the code below still runs.
        services::CrashReporter::instance().captureException(error, QStringLiteral("speed test"));
    }
    // The flag is cleared on success and failure alike, so a later test can start.
    if (guard)
        guard->isSpeedTesting = false;
}

}  // namespace ferrowin
