// Arbitrary bytes as the body of a server reply, through what reads a failed reply before
// anyone sees it: the redaction that logs and reports it, and the failure road that takes
// its message. Neither crashes, however deep or broken the body; and a redacted body never
// holds the live token, JSON or not.

#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/failure_road.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/stores/storage_helper.h"

#include <QByteArray>
#include <QStandardPaths>

#include <cstdint>
#include <string>
#include <vector>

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

// Whether any text of the value, a key or a string, holds the token. The texts are read
// as they are, not as written out: an escape that ends in a letter ("\f", "\u001f")
// before the token's remaining letters only looks like the token in the written form.
bool holdsToken(const nlohmann::ordered_json &root, const std::string &token)
{
    std::vector<const nlohmann::ordered_json *> pending{&root};
    while (!pending.empty()) {
        const nlohmann::ordered_json *value = pending.back();
        pending.pop_back();
        if (value->is_string() && value->get_ref<const std::string &>().find(token) != std::string::npos)
            return true;
        if (value->is_object())
            for (auto it = value->begin(); it != value->end(); ++it)
                if (it.key().find(token) != std::string::npos)
                    return true;
        if (value->is_structured())
            for (const auto &child : *value)
                pending.push_back(&child);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool signedIn = signIn();
    (void)signedIn;
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    // The sign-in reply is redacted by a rule of its own; every other endpoint alike.
    for (const QString &endpoint : {QStringLiteral("common/getAll"), QStringLiteral("entry/signIn")}) {
        if (holdsToken(ferrowin::redactedBody(body, endpoint), kToken.toStdString()))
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
