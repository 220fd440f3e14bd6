// Arbitrary bytes as the body of a server reply, through what reads a failed reply before
// anyone sees it: the redaction that logs and reports it, and the failure road that takes
// its message. Neither crashes, however deep or broken the body; and a redacted body never
// holds the live token, JSON or not.

#include "app/lockedFiles/api_service.h"
#include "app/lockedFiles/common_utils.h"
#include "app/lockedFiles/failure_road.h"
#include "app/lockedFiles/request_redaction.h"

#include <QByteArray>
#include <QStandardPaths>

#include <cstdint>
#include <string>

namespace {

const QString kToken = QStringLiteral("fuzz-token-value");

// The stores of a signed-in client, in a test location of their own.
bool signIn()
{
    QStandardPaths::setTestModeEnabled(true);
    ferrowin::StorageHelper::openStores();
    ferrowin::StorageHelper::write(QStringLiteral("token"), kToken);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool signedIn = signIn();
    (void)signedIn;
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    // The sign-in reply is redacted by a rule of its own; every other endpoint alike.
    for (const QString &endpoint : {QStringLiteral("common/getAll"), QStringLiteral("entry/signIn")}) {
        const std::string redacted = ferrowin::redactedBody(body, endpoint).dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (redacted.find(kToken.toStdString()) != std::string::npos)
            __builtin_trap();
    }

    // Without a sent token nothing signs out, so every input meets the same stored state.
    ferrowin::OutgoingRequest request;
    request.url = QStringLiteral("http://127.0.0.1/ferrowin/_api/common/getAll");
    request.endpoint = QStringLiteral("common/getAll");
    request.method = "POST";
    ferrowin::ClientError error;
    error.kind = ferrowin::ClientErrorKind::BadResponse;
    error.status = 500;
    error.responseBody = body;
    static ferrowin::FailureRoad road;
    road.requestFailed({request, error, false, std::nullopt});
    return 0;
}
