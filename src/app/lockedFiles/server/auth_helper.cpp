/*
 * Reads the sign-in token kept under "token" through StorageHelper and decodes its middle part
 * into claims, with no signature check. It ends the client's signed-in state when that token is
 * missing, unreadable or too old. localLogoutAction erases the sign-in store, so a SignInSession
 * made before a sign-out sees its captured token differ from the one stored after it. The crash
 * reporter's user and tag follow the same claims: setReportGlobalUserId sets them and
 * localLogoutAction clears them.
 */
#include "app/lockedFiles/server/auth_helper.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/stores/storage_helper.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/registry.h"

#include <QByteArray>
#include <QDateTime>

#include <simdjson.h>

namespace ferrowin {
namespace {

const QString kTokenKey = QStringLiteral("token");
// One day in microseconds (86,400 s × 1,000,000), the unit tokenAge compares ages in.
constexpr qint64 kMicrosecondsPerDay = 86'400'000'000LL;
constexpr qint64 kMaxTokenAgeDays = 30;

}  // namespace

bool AuthHelper::isLoggedIn()
{
    const QVariant token = StorageHelper::read(kTokenKey);
    // A stored but empty token counts as signed out, the same as a value that is absent.
    return token.isValid() && !token.toString().isEmpty();
}

QString AuthHelper::getAuthToken()
{
    if (isLoggedIn())
        return storedToken();
    localLogoutAction(QStringLiteral("Login Session Expired"));
    return {};
}

QString AuthHelper::storedToken()
{
    return StorageHelper::read(kTokenKey).toString();
}

TokenClaims AuthHelper::decodeToken()
{
    if (!isLoggedIn())
        throw TokenError("no token is stored");
    return decodeToken(storedToken());
}

TokenClaims AuthHelper::decodeToken(const QString &token)
{
    // Only the middle part is read below; the first and third parts are counted but never looked
    // at.
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        throw TokenError("the token does not have three parts");
    // With AbortOnBase64DecodingErrors, a character outside the Base64url alphabet makes decoding
    // fail instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw TokenError("the token's claims are not Base64url");

    simdjson::dom::parser parser;
    simdjson::dom::object claims;
    if (parser.parse(decoded.decoded.constData(), std::size_t(decoded.decoded.size())).get_object().get(claims))
        throw TokenError("the token's claims are not a JSON object");

    // A claim is kept only when it is present with the expected type: an "iat" given as text or an
    // "_id" given as a number leaves that field empty instead of throwing.
    TokenClaims result;
    std::string_view text;
    if (!claims["_id"].get_string().get(text))
        result.id = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (!claims["newDbName"].get_string().get(text))
        result.newDbName = QString::fromUtf8(text.data(), qsizetype(text.size()));
    int64_t issued = 0;
    if (!claims["iat"].get_int64().get(issued))
        result.iat = issued;
    return result;
}

void AuthHelper::tokenAge()
{
    if (!isLoggedIn())
        return;
    TokenClaims claims;
    try {
        claims = decodeToken();
    } catch (const TokenError &) {
        // A token we cannot read cannot be shown to be young either.
        localLogoutAction(QStringLiteral("Login Session Expired"));
        return;
    }
    // A token without "iat" counts as issued at the epoch, so its age is decades and it is signed
    // out. For example, a token issued 31 days and 2 hours ago is 31 whole days old, which is over
    // 30, so it signs out; one issued 30 days and 23 hours ago is 30 days old and is kept.
    const qint64 issuedMicros = claims.iat.value_or(0) * 1'000'000LL;
    const qint64 nowMicros = QDateTime::currentMSecsSinceEpoch() * 1000LL;
    const qint64 wholeDays = (nowMicros - issuedMicros) / kMicrosecondsPerDay;
    if (wholeDays > kMaxTokenAgeDays)
        localLogoutAction(QStringLiteral("Login Session Expired"));
}

void setReportGlobalUserId()
{
    if (!AuthHelper::isLoggedIn())
        return;
    TokenClaims claims;
    try {
        claims = AuthHelper::decodeToken();
    } catch (const TokenError &) {
        // Unlike tokenAge, an unreadable token here leaves the reporter as it was and does not
        // sign out.
        return;
    }
    auto &reporter = services::CrashReporter::instance();
    // claims.id is passed as the optional it is, so a token without "_id" sets the same empty
    // value that clearReportGlobalUserId sets.
    reporter.setUser(claims.id);
    if (claims.newDbName)
        reporter.setTag(QStringLiteral("vqmDbName"), *claims.newDbName);
}

void clearReportGlobalUserId()
{
    auto &reporter = services::CrashReporter::instance();
    reporter.setUser(std::nullopt);
    reporter.removeTag(QStringLiteral("vqmDbName"));
}

SignInSession::SignInSession() : m_token(AuthHelper::storedToken()) {}

bool SignInSession::hasEnded() const
{
    // This is also true when nothing was stored at construction and a token is stored now, and
    // when a token was stored and none is now.
    return AuthHelper::storedToken() != m_token;
}

bool SignInSession::anotherHasBegun() const
{
    const QString now = AuthHelper::storedToken();
    // Unlike hasEnded, a sign-out with nothing stored since it is not another sign-in.
    return !now.isEmpty() && now != m_token;
}

void localLogoutAction(const QString &reason)
{
    SessionState *session = state::Registry::instance().find<SessionState>();
    // With no SessionState registered, nothing guards against repeated calls, and each call runs
    // every step.
    if (session && session->isLoggedOut)
        return;
    StorageHelper::erase(kSignInStore);
    clearReportGlobalUserId();
    if (FormState *form = state::Registry::instance().find<FormState>())
        form->buttonState.set(ButtonState::Idle);
    replaceRoute(QStringLiteral("/network-issue"));
    if (session) {
        session->syncDate.set(QString());
        session->forgetSignedInFigures();
    }
    myMaterialBanner(reason, BannerType::Error);
    // The flag is set only after every step has run, so the guard above silences later calls, not
    // the steps of this one.
    if (session)
        session->isLoggedOut = true;
}

}  // namespace ferrowin
