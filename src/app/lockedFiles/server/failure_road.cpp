#include "app/lockedFiles/server/failure_road.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/widgets/banners.h"

#include <algorithm>
#include <array>

namespace ferrowin {
namespace {

const QString kNotAcceptableMarker = QStringLiteral("NotAcceptableError: ");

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

// The request went out for a sign-in that has ended since (the user signed out, or in
// again): with the token of an earlier sign-in, or, needing one, with none at all (the
// sign-out had already erased it). Whatever it meets belongs to that ended sign-in, which
// the sign-out has already spoken for; the screens of now must not hear it. A request
// sent without the token (a sign-in, sign-up or recovery step) belongs to no sign-in and
// is always heard.
bool carriedAnEndedSignIn(const std::optional<QString> &sentToken)
{
    return sentToken && (sentToken->isEmpty() || *sentToken != AuthHelper::storedToken());
}

}  // namespace

void FailureRoad::requestFailed(const FailedRequest &failure)
{
    if (carriedAnEndedSignIn(failure.sentToken))
        return;
    const ClientError &error = failure.error;
    const bool networkIssue = error.isNetworkIssue();
    QString message;
    bool notAcceptable = false;
    if (error.kind == ClientErrorKind::TooLarge) {
        message = kReplyTooLarge;
    } else if (!error.hasResponse()) {
        message = QStringLiteral("Server Not Available!");
    } else {
        std::optional<QString> replyMessage;
        try {
            replyMessage = JsonReply::parse(error.responseBody)->message();
        } catch (const JsonError &) {}
        if (!replyMessage) {
            message = QStringLiteral("Something Went Wrong");
        } else if (replyMessage->contains(kNotAcceptableMarker)) {
            message = replyMessage->split(kNotAcceptableMarker).value(1);
            notAcceptable = true;
        } else {
            message = *replyMessage;
        }
    }

    if (isInvalidSignInMessage(message)) {
        if (failure.sentToken) {
            // The sign-in stored now has expired (an earlier one's late reply was dropped
            // above: it must not end the new session or leave the sign-in screen).
            localLogoutAction(QStringLiteral("Login Session Expired"));
            return;
        }
        // A request without a token has no sign-in to lose: the server refused what was
        // typed (a wrong password), and the user reads that where they typed it.
        notAcceptable = true;
    }
    myMaterialBanner(message, BannerType::Error);
    if (!notAcceptable && failure.reloadOnFail)
        replaceRoute(QStringLiteral("/network-issue"), {{QStringLiteral("isNetworkIssue"), networkIssue}});
}

void FailureRoad::unreadableReply(const OutgoingRequest &request, bool changedData)
{
    // A read that does not read shows its page's error where it is used; a save that
    // does not read would otherwise look as if nothing happened, and the user saves again.
    if (changedData && !carriedAnEndedSignIn(sentToken(request.headers)))
        myMaterialBanner(QStringLiteral("Something Went Wrong"), BannerType::Error);
}

}  // namespace ferrowin
