#include "app/lockedFiles/server/request_redaction.h"

#include "app/lockedFiles/server/auth_helper.h"
#include "platform/services/crash_reporter.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace ferrowin {

Q_LOGGING_CATEGORY(lcHttp, "ferrowin.http", QtInfoMsg)

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The secrets of any request: the sign-in and password-change bodies this layer sends, the
// stored passwords and tokens every staff or member record may carry, and one-time codes.
// The screens add the keys of their own sensitive fields (redactKeys).
constexpr std::array<std::string_view, 9> kBaseKeys = {
    "loginPassword", "useNewPassword", "staffPassword", "memberPassword", "otp",
    "token",         "loginToken",     "authorization", "password",
};

// The redacted keys, and the pattern that finds their values in a text body, made again
// whenever a key is added.
struct RedactedKeys {
    std::vector<std::string> keys{kBaseKeys.begin(), kBaseKeys.end()};
    QRegularExpression keyed = keyedValues(keys);

    // The key and its separator (a closing quote, ':' or '=', blanks), then the value:
    // quoted up to its closing quote, or bare up to where such a value ends.
    static QRegularExpression keyedValues(const std::vector<std::string> &keys)
    {
        QStringList names;
        for (const std::string &key : keys)
            names.append(QRegularExpression::escape(QString::fromStdString(key)));
        return QRegularExpression(QStringLiteral("((?:%1)[\"']?\\s*[:=]\\s*)(\"[^\"]*\"?|'[^']*'?|[^\"'&\\s,;<>}\\]]*)")
                                      .arg(names.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }
};

RedactedKeys &redacted()
{
    static RedactedKeys keys;
    return keys;
}

void replaceAll(std::string &text, const std::string &what, const char *with)
{
    if (what.empty())
        return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + std::strlen(with)))
        text.replace(at, what.size(), with);
}

// Replaces every occurrence of the live token inside texts: a reply or a body that
// echoes the token must not carry it into a report or a log line. Walks with a stack of
// its own, so no nesting can exhaust the program's stack.
void scrubToken(Json &root, const std::string &token)
{
    if (token.empty())
        return;
    std::vector<Json *> pending{&root};
    while (!pending.empty()) {
        Json *value = pending.back();
        pending.pop_back();
        if (value->is_string()) {
            replaceAll(value->get_ref<std::string &>(), token, "[token]");
            continue;
        }
        // A key can echo the token as well as a value can.
        if (value->is_object()) {
            const bool keyHoldsToken = std::any_of(value->items().begin(), value->items().end(), [&](const auto &item) {
                return item.key().find(token) != std::string::npos;
            });
            if (keyHoldsToken) {
                Json renamed = Json::object();
                for (auto it = value->begin(); it != value->end(); ++it) {
                    std::string key = it.key();
                    replaceAll(key, token, "[token]");
                    renamed[key] = std::move(it.value());
                }
                *value = std::move(renamed);
            }
        }
        if (value->is_structured())
            for (auto &child : *value)
                pending.push_back(&child);
    }
}

// Whether the text holds arrays or objects nested deeper than kMaxReplyDepth, counted
// without parsing it, so a hostile body costs one pass.
bool nestsTooDeep(const QByteArray &body)
{
    std::size_t depth = 0;
    bool inString = false;
    for (qsizetype at = 0; at < body.size(); ++at) {
        const char c = body[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxReplyDepth)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// A body that is not JSON (an HTML error page that echoes the request, say) is reported
// as text, so its secrets are cut from the text: bearer tokens, anything shaped like a
// signed token, the live token, and the value after any redacted key.
std::string scrubText(std::string text)
{
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[^\\s\"'<>,;&]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression signedToken(QStringLiteral("eyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]*"));
    const QRegularExpression &keyed = redacted().keyed;
    QString scrubbed = QString::fromStdString(text);
    scrubbed.replace(bearer, QStringLiteral("\\1[token]"));
    scrubbed.replace(signedToken, QStringLiteral("[token]"));
    QString kept;
    qsizetype from = 0;
    for (auto matches = keyed.globalMatch(scrubbed); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QStringView value = match.capturedView(2);
        const QString quote = value.startsWith(u'"') || value.startsWith(u'\'') ? QString(value.front()) : QString();
        kept += QStringView(scrubbed).mid(from, match.capturedStart(2) - from);
        kept += quote + QStringLiteral("[redacted]") + quote;
        from = match.capturedEnd(2);
    }
    kept += QStringView(scrubbed).mid(from);
    scrubbed = std::move(kept);
    text = scrubbed.toStdString();
    replaceAll(text, utf8(AuthHelper::storedToken()), "[token]");
    return text;
}

}  // namespace

bool isRedactedKey(std::string_view key)
{
    const std::vector<std::string> &keys = redacted().keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void redactKeys(const std::vector<std::string> &keys)
{
    RedactedKeys &known = redacted();
    bool added = false;
    for (const std::string &key : keys) {
        if (!isRedactedKey(key)) {
            known.keys.push_back(key);
            added = true;
        }
    }
    if (added)
        known.keyed = RedactedKeys::keyedValues(known.keys);
}

Json redactJson(const Json &value)
{
    // Copies with a stack of its own: each step copies one value's children into the
    // copy's matching value, so no nesting can exhaust the program's stack.
    if (!value.is_structured())
        return value;
    Json result = value.is_object() ? Json::object() : Json::array();
    std::vector<std::pair<const Json *, Json *>> pending{{&value, &result}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        const auto copyInto = [&](Json &slot, const Json &child) {
            if (child.is_structured()) {
                slot = child.is_object() ? Json::object() : Json::array();
                pending.emplace_back(&child, &slot);
            } else {
                slot = child;
            }
        };
        if (from->is_object()) {
            // Every key first, so that no later insertion moves a slot still pending.
            std::vector<const Json *> kept;
            for (auto it = from->begin(); it != from->end(); ++it) {
                if (!isRedactedKey(it.key()) && !to->contains(it.key())) {
                    (*to)[it.key()] = nullptr;
                    kept.push_back(&it.value());
                }
            }
            auto slot = to->begin();
            for (const Json *child : kept)
                copyInto(*slot++, *child);
        } else {
            // Every slot first, so that no later push_back moves a slot still pending.
            *to = Json::array();
            to->get_ref<Json::array_t &>().resize(from->size());
            for (std::size_t at = 0; at < from->size(); ++at)
                copyInto((*to)[at], (*from)[at]);
        }
    }
    return result;
}

Json redactedBody(const QByteArray &body, const QString &endpoint)
{
    if (body.isEmpty())
        return "--";
    if (nestsTooDeep(body))
        return scrubText(body.toStdString());
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (parsed.is_discarded())
        return scrubText(body.toStdString());
    Json result = redactJson(parsed);
    // A successful sign-in answers the new token as the bare "data" text.
    if (endpoint == u"entry/signIn" && result.is_object() && result.contains("data"))
        result["data"] = "[token]";
    // Uploaded files are reported by size, not by content.
    if (result.is_object() && result.contains("fileData") && result["fileData"].is_string())
        result["fileData"] =
            "[" + std::to_string(result["fileData"].get_ref<const std::string &>().size()) + " characters]";
    scrubToken(result, utf8(AuthHelper::storedToken()));
    return result;
}

Json reportableHeaders(const Headers &headers)
{
    Json result = Json::object();
    for (const auto &[name, value] : headers) {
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
    if (!lcHttp().isDebugEnabled())
        return;
    qCDebug(lcHttp).noquote() << request.method << request.url
                              << QString::fromStdString(reportableHeaders(request.headers).dump())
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
    if (error.status == 406)
        return;
    Json context;
    context["url"] = utf8(request.url);
    context["method"] = request.method.toStdString();
    context["headers"] = reportableHeaders(request.headers);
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
