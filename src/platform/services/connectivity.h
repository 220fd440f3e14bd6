#pragma once

#include "platform/services/seam.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace ferrowin::services {

// How the machine is connected, as the platform tells it.
enum class ConnectionKind {
    Bluetooth,
    Wifi,
    Ethernet,
    Mobile,
    // Reachable by a medium the platform does not name; also the answer when no
    // platform monitor is available, so that a machine without one counts as online.
    Online,
    // A medium this program does not know.
    Other,
    None,
};
using ConnectionKinds = QList<ConnectionKind>;

// "bluetooth", "wifi", "ethernet", "mobile", "online", "other" or "none".
QString connectionKindName(ConnectionKind kind);
// Every kind but Other and None.
bool isOnlineKind(ConnectionKind kind);

// The platform could not answer a one-shot question.
class ConnectivityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A listener's hold on the monitor's changes; they stop reaching it when this goes.
class ConnectivitySubscription : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const ConnectionKinds &)>;
    explicit ConnectivitySubscription(Listener listener) : m_listener(std::move(listener)) {}
    void hear(const ConnectionKinds &kinds) const { m_listener(kinds); }

private:
    Listener m_listener;
};

// Watches the machine's connection.
class ConnectivityMonitor {
public:
    virtual ~ConnectivityMonitor() = default;

    // The kinds of connection now, the one in use first. Throws ConnectivityError when
    // the platform fails to answer.
    virtual ConnectionKinds checkConnectivity() = 0;

    // The listener hears the kinds of now once the current event is over, and then
    // every change, until the subscription is destroyed.
    std::unique_ptr<ConnectivitySubscription> listen(ConnectivitySubscription::Listener listener);

protected:
    // Tells every live subscription.
    void notify(const ConnectionKinds &kinds);

private:
    QList<QPointer<ConnectivitySubscription>> m_subscriptions;
    // Lets a first answer that is still queued see that the monitor has gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

// The registered monitor, or the desktop's.
ConnectivityMonitor &connectivityMonitor();

// Qt's network information, when a backend of it loads on this machine; without one
// the connection counts as Online and never changes.
class QtConnectivityMonitor : public QObject, public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit QtConnectivityMonitor(QObject *parent = nullptr);
    ConnectionKinds checkConnectivity() override;
};

// A monitor that tests drive: it answers what it was set to and tells its listeners
// the changes a test makes.
class ScriptedConnectivity : public TestSeam<ConnectivityMonitor> {
public:
    explicit ScriptedConnectivity(QObject *parent = nullptr) : TestSeam(parent) {}

    ConnectionKinds checkConnectivity() override;

    // The answer of the next checks, without telling the listeners.
    void setCurrent(ConnectionKinds kinds) { m_current = std::move(kinds); }
    // A change: the new answer, told to every listener.
    void change(ConnectionKinds kinds);
    // The next check fails as a platform failure does.
    void failNextCheck() { m_failNext = true; }

private:
    ConnectionKinds m_current{ConnectionKind::Wifi};
    bool m_failNext = false;
};

}  // namespace ferrowin::services
