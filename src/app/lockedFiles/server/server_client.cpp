#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/failure_road.h"
#include "app/settings/build_settings.h"
#include "platform/services/process_network.h"

#include <QNetworkAccessManager>

namespace ferrowin {

BasicApiProvider &BasicApiProvider::instance()
{
    // Kept for the whole run.
    static BasicApiProvider *provider = [] {
        QNetworkAccessManager *network = services::newProcessNetwork();
        // Every request ends: one that stalls longer than the time-out fails as a
        // receive time-out instead of keeping its screen waiting for ever.
        network->setTransferTimeout(int(settings::requestTimeout().count()));
        auto *client = new BasicApiProvider(*network);
        static FailureRoad failureRoad;
        client->setFailureListener(&failureRoad);
        return client;
    }();
    return *provider;
}

}  // namespace ferrowin
