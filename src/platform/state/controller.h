#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace ferrowin::state {

// What the route that made a controller was opened with.
struct ControllerOrigin {
    QString route;           // the route's full name
    QVariantMap arguments;   // the arguments map it was opened with
    QVariantMap parameters;  // its query, decoded
};

// Base of the screens' controllers. A route's binding makes them, and the route's
// leaving the stack closes them; each hook runs at most once, in the order
// onInit, onReady, onClose.
class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject *parent = nullptr);

    const QString &route() const { return m_origin.route; }
    const QVariantMap &arguments() const { return m_origin.arguments; }
    const QVariantMap &parameters() const { return m_origin.parameters; }
    bool isClosed() const { return m_closed; }

protected:
    // Right after the controller is made and registered, before its page is built.
    virtual void onInit() {}
    // Once the event that made the controller is over, so its page is on screen; not
    // at all when the controller was closed before.
    virtual void onReady() {}
    // When the route that made it leaves the stack. Deletion follows later, so a hook
    // or slot of the controller that is running at that moment finishes safely.
    virtual void onClose() {}

    // For a controller that no route owns and that lives as long as its owner decides
    // (the application-wide one): it starts itself once it is registered, and closes
    // itself when it is destroyed.
    void startUnscoped() { start({}); }
    void closeUnscoped() { close(); }

private:
    friend class ControllerScope;
    void start(ControllerOrigin origin);
    void close();

    ControllerOrigin m_origin;
    bool m_closed = false;
};

}  // namespace ferrowin::state
