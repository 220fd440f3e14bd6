#include "platform/services/reply_limits.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace ferrowin::services {
namespace {

constexpr char kOverrunProperty[] = "ferrowinReplyOverrun";

// A reply that has finished meanwhile keeps its mark: its bytes are there, but too many.
void overrun(QNetworkReply &reply, ReplyOverrun why)
{
    if (replyOverrun(reply) != ReplyOverrun::None)
        return;
    if (reply.isFinished() && why == ReplyOverrun::PastDeadline)
        return;
    reply.setProperty(kOverrunProperty, int(why));
    if (!reply.isFinished())
        reply.abort();
}

}  // namespace

void limitReply(QNetworkReply &reply, ReplyLimits limits)
{
    QNetworkReply *watched = &reply;
    const qint64 maxBytes = limits.maxBytes;
    // The network layer holds no more than one byte past the size for the reply: on a fast
    // link the whole body could otherwise be in memory before the first progress is told.
    if (reply.readBufferSize() == 0 || reply.readBufferSize() > maxBytes + 1)
        reply.setReadBufferSize(maxBytes + 1);
    QObject::connect(watched, &QNetworkReply::metaDataChanged, watched, [watched, maxBytes] {
        bool announced = false;
        const qint64 length = watched->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && length > maxBytes)
            overrun(*watched, ReplyOverrun::TooLarge);
    });
    QObject::connect(watched, &QNetworkReply::downloadProgress, watched, [watched, maxBytes](qint64 received, qint64) {
        if (received > maxBytes)
            overrun(*watched, ReplyOverrun::TooLarge);
    });
    auto *deadline = new QTimer(watched);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, watched, [watched] { overrun(*watched, ReplyOverrun::PastDeadline); });
    QObject::connect(watched, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(limits.deadline);
}

ReplyOverrun replyOverrun(const QNetworkReply &reply)
{
    const QVariant why = reply.property(kOverrunProperty);
    return why.isValid() ? ReplyOverrun(why.toInt()) : ReplyOverrun::None;
}

std::chrono::milliseconds requestDeadline(std::chrono::milliseconds standard)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable("FERROWIN_REQUEST_DEADLINE_MS").toLongLong(&ok);
    return ok && value > 0 ? std::chrono::milliseconds(value) : standard;
}

}  // namespace ferrowin::services
