#include "platform/services/timers.h"
#include "platform/state/async.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "support/wait.h"

using namespace std::chrono_literals;
using ferrowin::services::Timers;
using ferrowin::services::VirtualClock;

TEST(VirtualClock, RunsDelaysInDueOrderOnlyWhenTheirTimeHasCome)
{
    VirtualClock clock;
    std::vector<int> fired;
    Timers::singleShot(3000ms, nullptr, [&] { fired.push_back(3); });
    Timers::singleShot(1000ms, nullptr, [&] { fired.push_back(1); });
    Timers::singleShot(1000ms, nullptr, [&] { fired.push_back(11); });  // same due time: made later, runs later

    clock.advance(999ms);
    EXPECT_TRUE(fired.empty());
    clock.advance(1ms);
    EXPECT_EQ(fired, (std::vector<int>{1, 11}));
    clock.advance(5000ms);
    EXPECT_EQ(fired, (std::vector<int>{1, 11, 3}));
    EXPECT_EQ(clock.elapsed(), 6000ms);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(VirtualClock, DelaysMadeWhileAdvancingRunWhenDueWithinTheStep)
{
    VirtualClock clock;
    std::vector<std::chrono::milliseconds> firedAt;
    Timers::singleShot(1000ms, nullptr, [&] {
        firedAt.push_back(clock.elapsed());
        Timers::singleShot(500ms, nullptr, [&] { firedAt.push_back(clock.elapsed()); });
        Timers::singleShot(5000ms, nullptr, [&] { firedAt.push_back(clock.elapsed()); });
    });
    clock.advance(2000ms);
    EXPECT_EQ(firedAt, (std::vector<std::chrono::milliseconds>{1000ms, 1500ms}));
    EXPECT_EQ(clock.pendingCount(), 1u);
}

TEST(VirtualClock, DestroyedContextCancelsItsDelay)
{
    VirtualClock clock;
    int fired = 0;
    auto context = std::make_unique<QObject>();
    Timers::singleShot(100ms, context.get(), [&] { ++fired; });
    Timers::singleShot(100ms, nullptr, [&] { ++fired; });
    context.reset();
    clock.advance(100ms);
    EXPECT_EQ(fired, 1);
}

namespace {
QCoro::Task<> waitTwice(std::vector<int> &steps)
{
    steps.push_back(0);
    co_await Timers::delay(2000ms);
    steps.push_back(1);
    co_await Timers::delay(2000ms);
    steps.push_back(2);
}
}  // namespace

TEST(VirtualClock, ResumesAwaitingCoroutines)
{
    VirtualClock clock;
    std::vector<int> steps;
    ferrowin::async::spawn(waitTwice(steps));
    EXPECT_EQ(steps, (std::vector<int>{0}));
    clock.advance(2000ms);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    clock.advance(2000ms);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
}

TEST(VirtualClock, AutoAdvanceRunsLongDelaysOnTheEventLoopInOrder)
{
    VirtualClock clock;
    clock.setAutoAdvance(true);
    std::vector<int> fired;
    Timers::singleShot(120s, nullptr, [&] { fired.push_back(120); });
    Timers::singleShot(6s, nullptr, [&] { fired.push_back(6); });
    QTRY_COMPARE_WITH_TIMEOUT(fired.size(), 2u, ::test::kEventWaitMs);
    EXPECT_EQ(fired, (std::vector<int>{6, 120}));
    EXPECT_EQ(clock.elapsed(), 120s);
}
