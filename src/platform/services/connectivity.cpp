/*
 * Reports how the machine is connected and passes changes on to listeners. listen hands each
 * caller a subscription it owns, remembered through a QPointer, and queues a first answer from
 * checkConnectivity. notify passes a list of kinds to every subscription still alive.
 * QtConnectivityMonitor answers from Qt's network information and calls notify whenever
 * reachability or the transport medium changes. ScriptedConnectivity lets tests set the answer,
 * push a change or make the next check fail.
 */
#include "platform/services/connectivity.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace ferrowin::services {
namespace {

// An Unknown medium still means the machine is reachable, so it maps to Online. A value outside
// the switch falls through to Other, which isOnlineKind counts as offline.
ConnectionKind kindOfMedium(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Bluetooth:
        return ConnectionKind::Bluetooth;
    case QNetworkInformation::TransportMedium::WiFi:
        return ConnectionKind::Wifi;
    case QNetworkInformation::TransportMedium::Ethernet:
        return ConnectionKind::Ethernet;
    case QNetworkInformation::TransportMedium::Cellular:
        return ConnectionKind::Mobile;
    case QNetworkInformation::TransportMedium::Unknown:
        return ConnectionKind::Online;
    }
    return ConnectionKind::Other;
}

}  // namespace

QString connectionKindName(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::Bluetooth:
        return QStringLiteral("bluetooth");
    case ConnectionKind::Wifi:
        return QStringLiteral("wifi");
    case ConnectionKind::Ethernet:
        return QStringLiteral("ethernet");
    case ConnectionKind::Mobile:
        return QStringLiteral("mobile");
    case ConnectionKind::Online:
        return QStringLiteral("online");
    case ConnectionKind::Other:
        return QStringLiteral("other");
    case ConnectionKind::None:
        return QStringLiteral("none");
    }
    return QStringLiteral("other");
}

bool isOnlineKind(ConnectionKind kind)
{
    // For example, Wifi and Online give true, while Other and None give false.
    return kind != ConnectionKind::Other && kind != ConnectionKind::None;
}

std::unique_ptr<ConnectivitySubscription> ConnectivityMonitor::listen(ConnectivitySubscription::Listener listener)
{
    auto subscription = std::make_unique<ConnectivitySubscription>(std::move(listener));
    // Destroyed subscriptions leave null QPointers behind. Dropping them here keeps the list from
    // growing with every listen.
    m_subscriptions.removeAll(nullptr);
    m_subscriptions.append(subscription.get());
    // The queued call has the subscription as its context object, so Qt drops it if the
    // subscription is destroyed first. The weak pointer to m_alive covers the case where the
    // monitor itself is destroyed first.
    QMetaObject::invokeMethod(
        subscription.get(),
        [this, alive = std::weak_ptr<const bool>(m_alive), heard = subscription.get()] {
            if (alive.expired())
                return;
            // A failed first check leaves the listener without an initial answer. It still hears
            // later changes through notify.
            try {
                heard->hear(checkConnectivity());
            } catch (const ConnectivityError &) {
                // No first answer; the changes still come.
            }
        },
        Qt::QueuedConnection);
    // Destroying the returned subscription nulls its entry, and notify then skips it.
    return subscription;
}

void ConnectivityMonitor::notify(const ConnectionKinds &kinds)
{
    // A listener may end its own or another subscription while it hears.
    const QList<QPointer<ConnectivitySubscription>> subscriptions = m_subscriptions;
    for (const QPointer<ConnectivitySubscription> &subscription : subscriptions) {
        if (subscription)
            subscription->hear(kinds);
    }
}

ConnectivityMonitor &connectivityMonitor()
{
    return registeredOr<ConnectivityMonitor, QtConnectivityMonitor>();
}

QtConnectivityMonitor::QtConnectivityMonitor(QObject *parent) : QObject(parent)
{
    // Without a backend no signals are connected. checkConnectivity answers Online whenever
    // instance() is null.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    // Both signals ask again for the whole answer rather than using the signal's argument, so
    // listeners always get reachability and medium together.
    const auto tell = [this] { notify(checkConnectivity()); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, tell);
    connect(information, &QNetworkInformation::transportMediumChanged, this, tell);
}

ConnectionKinds QtConnectivityMonitor::checkConnectivity()
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return {ConnectionKind::Online};
    // Disconnected takes precedence over the medium: Disconnected with WiFi gives {None}.
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {ConnectionKind::None};
    // The list always holds one kind here.
    return {kindOfMedium(information->transportMedium())};
}

ConnectionKinds ScriptedConnectivity::checkConnectivity()
{
    // The flag is cleared before the throw, so only one check fails per failNextCheck.
    if (m_failNext) {
        m_failNext = false;
        throw ConnectivityError("the platform did not answer");
    }
    return m_current;
}

void ScriptedConnectivity::change(ConnectionKinds kinds)
{
    m_current = std::move(kinds);
    // Listeners receive the same list that later checks return.
    notify(m_current);
}

}  // namespace ferrowin::services
