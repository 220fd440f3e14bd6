/*
 * Builds unsigned three-part tokens for tests. Each token is a fixed HS256 header, the claims as
 * JSON and the literal text "signature", each base64url-encoded without padding and joined by
 * dots.
 */
#include "support/tokens.h"

#include <QByteArray>
#include <QDateTime>

namespace test {

QString makeToken(const nlohmann::ordered_json &claims)
{
    const auto encode = [](const std::string &text) {
        return QByteArray::fromStdString(text).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(encode(R"({"alg":"HS256","typ":"JWT"})") + '.' + encode(claims.dump()) + '.'
                               + encode("signature"));
}

QString tokenIssuedSecondsAgo(qint64 seconds, const QString &staffId, const QString &database)
{
    nlohmann::ordered_json claims;
    claims["_id"] = staffId.toStdString();
    claims["newDbName"] = database.toStdString();
    // Seconds since the epoch, so seconds 3600 gives a token issued one hour before now.
    claims["iat"] = QDateTime::currentSecsSinceEpoch() - seconds;
    return makeToken(claims);
}

}  // namespace test
