#include "platform/state/async.h"

namespace ferrowin::async {
namespace {

UncaughtHandler &uncaughtHandler()
{
    static UncaughtHandler handler;
    return handler;
}

QCoro::Task<> guarded(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaught(std::current_exception(), QStringLiteral("detached task"));
    }
}

}  // namespace

void spawn(QCoro::Task<> task)
{
    // The wrapper runs eagerly and owns the inner task until it completes.
    guarded(std::move(task));
}

void setUncaughtHandler(UncaughtHandler handler)
{
    uncaughtHandler() = std::move(handler);
}

void reportUncaught(std::exception_ptr error, const QString &where)
{
    if (uncaughtHandler())
        uncaughtHandler()(error, where);
}

}  // namespace ferrowin::async
