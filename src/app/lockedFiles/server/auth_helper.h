#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace ferrowin {

class TokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The claims of the sign-in token that the client reads. The token is decoded
// without checking its signature; the server checks it.
struct TokenClaims {
    std::optional<QString> id;         // "_id"
    std::optional<QString> newDbName;  // "newDbName"
    std::optional<qint64> iat;         // "iat", seconds since the epoch
};

class AuthHelper {
public:
    // "token" in the sign-in store is present and not empty.
    static bool isLoggedIn();
    // The stored token when signed in; otherwise signs out locally with
    // "Login Session Expired" and gives "".
    static QString getAuthToken();
    // The stored token as it is, "" when signed out; never signs out.
    static QString storedToken();
    // Claims of the stored token; throws TokenError when it is missing or malformed.
    static TokenClaims decodeToken();
    // Claims of a given token text; throws TokenError when it is malformed.
    static TokenClaims decodeToken(const QString &token);
    // Signs out a token issued more than 30 whole days ago.
    static void tokenAge();
};

// The sign-in a request is made in. Its reply belongs to that sign-in only: once the user
// has signed out (or in again) since, it writes nothing into the state there is now.
class SignInSession {
public:
    // The sign-in stored now (none when signed out).
    SignInSession();
    // Whether the stored sign-in is another one now.
    bool hasEnded() const;
    // Whether a later sign-in is stored now, whose own loads own the shared state.
    bool anotherHasBegun() const;

private:
    QString m_token;
};

// Ties crash reports to the signed-in staff member and tenant.
void setReportGlobalUserId();
// Forgets the signed-out user in crash reports: what fails after sign-out is nobody's.
void clearReportGlobalUserId();

// Ends the signed-in state on the client: once (silent while signed out already), it
// empties the sign-in store, forgets the user in crash reports, leaves the save button
// idle, opens the network-issue page, clears the load date and what the screens learnt
// for the sign-in, and shows `reason` as an error banner.
void localLogoutAction(const QString &reason);

}  // namespace ferrowin
