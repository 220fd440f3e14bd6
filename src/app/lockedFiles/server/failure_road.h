#pragma once

#include "app/lockedFiles/server/api_service.h"

namespace ferrowin {

// What the program does when a request fails, after the failure is reported: the
// message as a banner, the sign-out of an expired sign-in, the network-issue page. It
// listens to the server client's failures.
// The banner of a reply aborted for its size.
inline const QString kReplyTooLarge =
    QStringLiteral("The server sent more than a reply can hold. Please try again later.");

class FailureRoad final : public RequestFailureListener {
public:
    void requestFailed(const FailedRequest &failure) override;
    void unreadableReply(const OutgoingRequest &request, bool changedData) override;
};

}  // namespace ferrowin
