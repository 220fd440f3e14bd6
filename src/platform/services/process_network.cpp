#include "platform/services/process_network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

#include <vector>

namespace ferrowin::services {
namespace {

std::vector<QPointer<QNetworkAccessManager>> &processNetworks()
{
    static std::vector<QPointer<QNetworkAccessManager>> networks;
    return networks;
}

// Runs first in the application object's destructor, while it is still whole.
void deleteProcessNetworks()
{
    for (const QPointer<QNetworkAccessManager> &network : processNetworks())
        delete network.data();
    processNetworks().clear();
}

}  // namespace

QNetworkAccessManager *newProcessNetwork()
{
    if (processNetworks().empty())
        qAddPostRoutine(deleteProcessNetworks);
    auto *network = new QNetworkAccessManager;
    processNetworks().emplace_back(network);
    return network;
}

}  // namespace ferrowin::services
