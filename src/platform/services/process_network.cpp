#include "platform/services/process_network.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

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

}  // namespace

QNetworkAccessManager *newProcessNetwork()
{
    if (processNetworks().empty())
        qAddPostRoutine(endProcessNetworks);
    auto *network = new QNetworkAccessManager;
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
