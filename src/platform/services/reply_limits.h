#pragma once

#include <QtGlobal>

#include <chrono>

class QNetworkReply;

namespace ferrowin::services {

// The most one reply may bring and the longest it may take in all, however steadily its
// bytes come.
struct ReplyLimits {
    qint64 maxBytes = 0;
    std::chrono::milliseconds deadline{0};
};

// Why a reply was aborted by its limits.
enum class ReplyOverrun { None, TooLarge, PastDeadline };

// Holds a reply to its limits: one whose Content-Length says it is larger, or whose bytes
// grow past the size as they arrive, or that is still arriving at the deadline, is aborted
// at once (its finished signal follows, with QNetworkReply::OperationCanceledError), and
// replyOverrun tells why. The network layer then holds at most one byte past the size for
// it (a smaller read buffer set later stays). A reply may be marked too large after it
// finished without an error: whoever reads it checks replyOverrun first.
void limitReply(QNetworkReply &reply, ReplyLimits limits);
ReplyOverrun replyOverrun(const QNetworkReply &reply);

// A request's total deadline: standard, or FERROWIN_REQUEST_DEADLINE_MS when that is set to
// a number of milliseconds (the tests' and the trials' shorter one).
std::chrono::milliseconds requestDeadline(std::chrono::milliseconds standard);

}  // namespace ferrowin::services
