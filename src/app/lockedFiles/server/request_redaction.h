#pragma once

#include "app/lockedFiles/server/api_service.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace ferrowin {

// What the program tells about its requests, in the request log and in crash reports,
// always without secrets.

// The request logger: off unless QT_LOGGING_RULES turns "ferrowin.http.debug" on;
// what it prints is always redacted.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)

// Keys whose values never leave the program in a report or a log line: the passwords,
// codes and tokens of any request, and the keys the screens registered as sensitive.
bool isRedactedKey(std::string_view key);
// Adds the keys of the screens' sensitive fields to the redacted keys, from then on.
void redactKeys(const std::vector<std::string> &keys);
// A copy of a JSON value with the redacted keys' values removed wherever they stand.
nlohmann::ordered_json redactJson(const nlohmann::ordered_json &value);
// A request or reply body made safe to report or log: JSON is redacted by key name
// (and a sign-in reply loses its token); other text (or JSON nested deeper than
// kMaxReplyDepth) is kept as text without bearer tokens, signed tokens and the
// values written after a redacted key.
nlohmann::ordered_json redactedBody(const QByteArray &body, const QString &endpoint = {});
// Headers without "authorization".
nlohmann::ordered_json reportableHeaders(const Headers &headers);

// Leaves a breadcrumb and a log line for every request, a log line for every reply, and
// reports every failed request, without the authorization header and with the values
// of password and one-time-code keys removed.
class ErrorReportInterceptor {
public:
    static void onRequest(const OutgoingRequest &request);
    static void onResponse(const OutgoingRequest &request, int status, const QByteArray &body);
    static void onError(const OutgoingRequest &request, const ClientError &error);
    // A successful reply that does not read.
    static void onUnreadableReply(const OutgoingRequest &request, const QString &errorText);
};

}  // namespace ferrowin
