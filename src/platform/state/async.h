#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ferrowin::async {

// Keeps a weak hold on the object a coroutine belongs to. After every co_await the
// coroutine asks gone() and returns at once when its object was destroyed meanwhile,
// so a reply that arrives after its screen has closed does nothing.
class Lifeline {
public:
    explicit Lifeline(const QObject *owner) : m_owner(owner) {}
    bool gone() const { return m_owner.isNull(); }

private:
    QPointer<const QObject> m_owner;
};

// Runs a task that nobody awaits. An exception that escapes it goes to the handler set
// with setUncaughtHandler (the crash reporter at start), never into the void.
void spawn(QCoro::Task<> task);

using UncaughtHandler = std::function<void(std::exception_ptr, const QString &where)>;
void setUncaughtHandler(UncaughtHandler handler);
void reportUncaught(std::exception_ptr error, const QString &where);

}  // namespace ferrowin::async
