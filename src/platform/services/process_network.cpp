#include "platform/services/process_network.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace ferrowin::services {
namespace {

std::vector<QPointer<QNetworkAccessManager>> &processNetworks()
{
    static std::vector<QPointer<QNetworkAccessManager>> networks;
    return networks;
}

// Lets the answers to aborted requests run to their end: the code awaiting a reply
// resumes on its finished signal and usually drops the reply with deleteLater().
void settlePostedWork()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

constexpr char kEndOfRunProperty[] = "ferrowinEndOfRun";

// A body that can be read through once and never rewound: Qt must rewind the body to send
// a request again, and refuses to when it cannot. Sequential, so Qt streams it instead of
// copying it into a buffer of its own that it could rewind.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool atEnd() const override { return m_at >= m_bytes.size(); }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_at);
        std::copy_n(m_bytes.constData() + m_at, count, data);
        m_at += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

}  // namespace

QNetworkAccessManager *newProcessNetwork()
{
    if (processNetworks().empty())
        qAddPostRoutine(endProcessNetworks);
    auto *network = new QNetworkAccessManager;
    network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    processNetworks().emplace_back(network);
    return network;
}

bool anyRequestRunning()
{
    for (const QPointer<QNetworkAccessManager> &network : processNetworks()) {
        if (!network)
            continue;
        for (const QNetworkReply *reply : network->findChildren<QNetworkReply *>()) {
            if (reply->isRunning())
                return true;
        }
    }
    return false;
}

QNetworkReply *sendAtMostOnce(QNetworkAccessManager &network, QNetworkRequest request, const QByteArray &method,
                              const QByteArray &body)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *device = new OneShotBody(body);
    QNetworkReply *reply = network.sendCustomRequest(request, method, device);
    device->setParent(reply);
    return reply;
}

bool endRequestsOf(QNetworkAccessManager &network)
{
    bool aborted = false;
    for (QNetworkReply *reply : network.findChildren<QNetworkReply *>()) {
        if (reply->isRunning()) {
            reply->setProperty(kEndOfRunProperty, true);
            reply->abort();
            aborted = true;
        }
    }
    if (aborted && QCoreApplication::instance())
        settlePostedWork();
    return aborted;
}

void endProcessNetworks()
{
    // A request's end can start another one (a retry, a follow-up), so abort until
    // nothing is left in flight, a bounded number of times.
    for (int round = 0; round < 5; ++round) {
        bool aborted = false;
        for (const QPointer<QNetworkAccessManager> &network : processNetworks()) {
            if (network)
                aborted = endRequestsOf(*network) || aborted;
        }
        if (!aborted)
            break;
    }
    for (const QPointer<QNetworkAccessManager> &network : processNetworks())
        delete network.data();
    processNetworks().clear();
}

bool endedWithTheRun(const QNetworkReply *reply)
{
    return reply->property(kEndOfRunProperty).toBool();
}

}  // namespace ferrowin::services
