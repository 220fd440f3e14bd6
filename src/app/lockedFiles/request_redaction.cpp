/*
 * Keeps secrets out of the HTTP breadcrumbs, debug log lines and crash reports that the
 * interceptor produces for each request. Bodies pass through redactedBody: JSON is parsed, every
 * listed key is removed at any depth, sign-in tokens and uploaded file contents are replaced by
 * placeholders, and the live stored token is scrubbed from every remaining text. Headers lose
 * authorization. onRequest and onResponse redact for log lines only when lcHttp's debug level is
 * on, while onError and onUnreadableReply always send a capture to the crash reporter.
 */
#include "app/lockedFiles/request_redaction.h"

#include "app/lockedFiles/auth_helper.h"
#include "platform/services/crash_reporter.h"

#include <algorithm>
#include <array>
#include <string>

namespace ferrowin {

// Debug messages are off by default because the threshold is info, and that is what the
// interceptors' isDebugEnabled checks test.
Q_LOGGING_CATEGORY(lcHttp, "ferrowin.http", QtInfoMsg)

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString &text) { return text.toStdString(); }

QString currentStoredToken()
{
    // Empty when logged out, which turns scrubToken into a no-op.
    return AuthHelper::isLoggedIn() ? AuthHelper::getAuthToken() : QString();
}

// Replaces every occurrence of the live token inside texts: a reply or a body that
// echoes the token must not carry it into a report or a log line.
void scrubToken(Json &value, const std::string &token)
{
    // An empty token would match at every position.
    if (token.empty())
        return;
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), "[token]");
        value = text;
    } else if (value.is_structured()) {
        for (auto &child : value)
            scrubToken(child, token);
    }
}

}  // namespace

// An exact, case-sensitive match on the whole key, so "Password" or "userPassword" is not among
// the 16.
bool isRedactedKey(std::string_view key)
{
    // The business record's messaging credentials ("appId", "appAuthId") are secrets as
    // much as its mail password: every read of the record carries them. A member's
    // medical history, blood pressure and sugar level are health data: they stay between
    // the club and its server, like passwords.
    static constexpr std::array<std::string_view, 16> keys = {
        "loginPassword", "resetPasswordNew", "resetPasswordConfirm", "useNewPassword", "staffPassword",
        "memberPassword", "mailPass", "appId", "appAuthId", "otp", "token", "authorization", "password",
        "measureMedical", "measureBloodPressure", "measureSugarLevel",
    };
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Listed keys are dropped, not masked: {"user":{"password":"x","name":"a"}} becomes
// {"user":{"name":"a"}}. Arrays are rebuilt element by element, and scalars are returned as they
// are.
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
    // An empty body is shown as "--", as a missing response is in onError.
    if (body.isEmpty())
        return "--";
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    // Parsing runs without exceptions, so malformed JSON yields a discarded value, and the body is
    // then kept as its raw text.
    if (parsed.is_discarded())
        return body.toStdString();
    Json result = redactJson(parsed);
    // A successful sign-in answers the new token as the bare "data" text.
    if (endpoint == u"entry/signIn" && result.is_object() && result.contains("data"))
        result["data"] = "[token]";
    // Uploaded files are reported by size, not by content.
    if (result.is_object() && result.contains("fileData") && result["fileData"].is_string())
        result["fileData"] = "[" + std::to_string(result["fileData"].get_ref<const std::string &>().size()) + " characters]";
    // Runs last, over the already redacted result, so any remaining text that echoes the live
    // token is caught.
    scrubToken(result, utf8(currentStoredToken()));
    return result;
}

Json reportableHeaders(const Headers &headers)
{
    Json result = Json::object();
    for (const auto &[name, value] : headers) {
        // Compared case-insensitively, so "Authorization" is dropped too; all other headers pass
        // through.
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
    // The breadcrumb is recorded for every request; only the log line below depends on the debug
    // level.
    services::CrashReporter::instance().addBreadcrumb(std::move(crumb));
    // Returning early skips parsing and redacting the body when nothing would print it.
    if (!lcHttp().isDebugEnabled())
        return;
    qCDebug(lcHttp).noquote() << request.method << request.url << QString::fromStdString(reportableHeaders(request.headers).dump())
                              << QString::fromStdString(redactedBody(request.body, request.endpoint).dump());
}

void ErrorReportInterceptor::onResponse(const OutgoingRequest &request, int status, const QByteArray &body)
{
    if (!lcHttp().isDebugEnabled())
        return;
    qCDebug(lcHttp).noquote() << status << request.method << request.url
                              << QString::fromStdString(redactedBody(body, request.endpoint).dump());
}

void ErrorReportInterceptor::onError(const OutgoingRequest &request, const ClientError &error)
{
    // A 406 reply produces no crash report.
    if (error.status == 406)
        return;
    Json context;
    context["url"] = utf8(request.url);
    context["method"] = request.method.toStdString();
    context["headers"] = reportableHeaders(request.headers);
    // Parts absent from the exchange become null or "--" rather than missing keys, so each report
    // has the same fields, and statusCode is null when no status arrived.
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

// A reply that arrived but could not be read. The capture carries only the error text, the stack
// and the endpoint tag, with no body.
void ErrorReportInterceptor::onUnreadableReply(const OutgoingRequest &request, const QString &errorText)
{
    services::CrashReporter::Capture capture;
    capture.errorType = QStringLiteral("ReplyDecodeError");
    capture.errorText = errorText;
    capture.stackTrace = services::CrashReporter::currentStackTrace();
    capture.tags[QStringLiteral("endpoint")] = request.url;
    services::CrashReporter::instance().capture(std::move(capture));
}

}  // namespace ferrowin
