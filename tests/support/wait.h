#pragma once

#include <QEventLoop>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

// GoogleTest forms of QTRY_*: run the event loop until the condition holds or five
// seconds have passed, then check it.
#define EXPECT_EVENTUALLY(condition) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, 5000)) << #condition
#define ASSERT_EVENTUALLY(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, 5000)) << #condition

namespace test {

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
