#pragma once

#include "platform/services/process_network.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace test {

// How long a test waits for an event before it calls the event missing. Only a failing
// test ever waits this long: a loaded two-core machine under the sanitizers must never
// run out of it while the awaited event is still on its way.
inline constexpr int kEventWaitMs = 60000;

}  // namespace test

// GoogleTest forms of QTRY_*: run the event loop until the condition holds or the event
// wait has passed, then check it.
#define EXPECT_EVENTUALLY(condition)                                                                                   \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, ::test::kEventWaitMs)) << #condition
#define ASSERT_EVENTUALLY(condition)                                                                                   \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, ::test::kEventWaitMs)) << #condition

namespace test {

// Runs the event loop until no request of the program's networks is on its way, and none
// has started in the events handled since: a reply that leads to the next request starts
// that request while it is handled, or in an event posted from there. A count of what the
// server was asked is taken only after this, so that a screen still loading on a slow
// machine adds nothing to it later. False when the requests did not settle within the
// event wait.
inline bool settleRequests()
{
    int quietRounds = 0;
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            quietRounds = ferrowin::services::anyRequestRunning() ? 0 : quietRounds + 1;
            return quietRounds >= 3;
        },
        kEventWaitMs);
}

// Runs a task to its end in a nested event loop and gives its result, or throws what it
// threw. (QCoro::waitFor never returns when the task throws.)
template <typename T>
T finish(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

}  // namespace test
