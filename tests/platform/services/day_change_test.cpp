#include "platform/services/day_change.h"
#include "platform/services/timers.h"
#include "support/ctest_labels.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ferrowin::services::DayChange;
using ferrowin::services::VirtualClock;

namespace {

const QDate kEvening(2026, 10, 31);

class LocalDateChange : public ::testing::Test {
protected:
    void SetUp() override { clock.setNow(QDateTime(kEvening, QTime(22, 15))); }

    void advanceTo(const QDateTime &localTime)
    {
        clock.advance(std::chrono::milliseconds(clock.now().msecsTo(localTime)));
    }

    VirtualClock clock;
};

}  // namespace

FERROWIN_SUITE_LABEL(LocalDateChange, timezone);

TEST_F(LocalDateChange, TellsEachLocalMidnightOnceAndNotBefore)
{
    DayChange day;
    QSignalSpy changes(&day, &DayChange::dayChanged);
    advanceTo(kEvening.addDays(1).startOfDay().addMSecs(-1));
    EXPECT_EQ(changes.count(), 0);
    clock.advance(1ms);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toDate(), kEvening.addDays(1));
    advanceTo(QDateTime(kEvening.addDays(3), QTime(12, 0)));
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes[2][0].toDate(), kEvening.addDays(3));
}

TEST_F(LocalDateChange, AClockSetOnOrBackIsFollowedWithinTheLongestWait)
{
    DayChange day;
    QSignalSpy changes(&day, &DayChange::dayChanged);
    // Set back: the wait that was due at midnight ends on the old day and waits again.
    clock.setNow(QDateTime(kEvening, QTime(20, 0)));
    advanceTo(QDateTime(kEvening, QTime(23, 59)));
    EXPECT_EQ(changes.count(), 0);
    advanceTo(kEvening.addDays(1).startOfDay());
    EXPECT_EQ(changes.count(), 1);
    // Set on past a midnight (the machine slept through it): the new day is told within
    // the longest wait, not after the whole day the timer would have counted.
    clock.setNow(QDateTime(kEvening.addDays(2), QTime(7, 30)));
    clock.advance(DayChange::kLongestWait);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][0].toDate(), kEvening.addDays(2));
}

TEST_F(LocalDateChange, DestroyedWatchTellsNothing)
{
    auto day = std::make_unique<DayChange>();
    int told = 0;
    QObject::connect(day.get(), &DayChange::dayChanged, [&] { ++told; });
    day.reset();
    advanceTo(kEvening.addDays(2).startOfDay());
    EXPECT_EQ(told, 0);
}
