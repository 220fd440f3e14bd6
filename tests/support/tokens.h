#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace test {

// A token of the server's three-part form with the given claims; the signature part
// is a stand-in, since the client never checks it.
QString makeToken(const nlohmann::ordered_json &claims);

// A token issued the given number of seconds ago for a staff member and tenant.
QString tokenIssuedSecondsAgo(qint64 seconds, const QString &staffId = QStringLiteral("64f0c0ffee0000000000a001"),
                              const QString &database = QStringLiteral("club_demo"));

}  // namespace test
