/*
 * Checks that an open shell's app-bar date box and its day values roll over at each local
 * midnight, and that a day or range the user chose before midnight is kept. The fixture sets the
 * clock to 23:59:30 on the last evening before the shell opens. advanceTo jumps the clock to a
 * given local time and settles. dateBox reads the day label, the month-year label and the box's
 * accessible name. dayValues reads the attendance, from, to and sync dates in that order.
 */
#include "support/ctest_labels.h"
#include "support/shell_fixture.h"

#include <QLabel>

using namespace ferrowin;

namespace {

const QDate kLastEvening(2026, 2, 28);

// The shell opened half a minute before midnight and left open, as a front desk does.
class ShellDateAtMidnight : public ::test::ShellTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp opens the shell, so the shell's first reading of today is the
        // last evening.
        clock.setNow(QDateTime(kLastEvening, QTime(23, 59, 30)));
        ShellTest::SetUp();
    }

    // Moves the clock to the given local time.
    void advanceTo(const QDateTime &localTime)
    {
        // msecsTo gives the gap from now to the target. For example, from 23:59:30 to one
        // millisecond before midnight it is 29999 ms.
        clock.advance(std::chrono::milliseconds(clock.now().msecsTo(localTime)));
        settle();
    }

    QStringList dateBox() const
    {
        auto *box = part(QStringLiteral("appBarDate"));
        // An empty list when the box is absent makes the comparisons fail instead of calling
        // accessibleName on null.
        if (!box)
            return {};
        return {part<QLabel>(QStringLiteral("appBarDay"))->text(),
                part<QLabel>(QStringLiteral("appBarMonthYear"))->text(), box->accessibleName()};
    }

    QStringList dayValues() const
    {
        // The first three values should follow today, while the sync date stays on the day the
        // shell loaded.
        return {global.selectedAttendanceDate.get(), global.fromDate.get(), global.toDate.get(), global.syncDate.get()};
    }
};

FERROWIN_SUITE_LABEL(ShellDateAtMidnight, timezone);

TEST_F(ShellDateAtMidnight, DateBoxAndTodaysFiltersMoveOnEachMidnightAndTheLoadDateStays)
{
    EXPECT_EQ(dateBox(), QStringList({"28", "Feb - 2026", "28 Feb - 2026"}));
    EXPECT_EQ(dayValues(), QStringList({"2026-02-28", "2026-02-28", "2026-02-28", "2026-02-28"}));

    // The start of 1 March minus 1 ms is 28 Feb 23:59:59.999, so nothing may have rolled over yet.
    advanceTo(kLastEvening.addDays(1).startOfDay().addMSecs(-1));
    EXPECT_EQ(dateBox(), QStringList({"28", "Feb - 2026", "28 Feb - 2026"}));
    EXPECT_EQ(global.fromDate.get(), "2026-02-28");

    // The last millisecond crosses into 1 March. Attendance, from and to move to it, and the sync
    // date stays on 28 Feb.
    clock.advance(std::chrono::milliseconds(1));
    settle();
    EXPECT_EQ(dateBox(), QStringList({"01", "Mar - 2026", "01 Mar - 2026"}));
    EXPECT_EQ(dayValues(), QStringList({"2026-03-01", "2026-03-01", "2026-03-01", "2026-02-28"}));

    // Open through the next day as well.
    advanceTo(QDateTime(QDate(2026, 3, 2), QTime(0, 0, 5)));
    // Five seconds past the second midnight, the day values show 2 March and the sync date is
    // still 28 Feb.
    EXPECT_EQ(dateBox(), QStringList({"02", "Mar - 2026", "02 Mar - 2026"}));
    EXPECT_EQ(dayValues(), QStringList({"2026-03-02", "2026-03-02", "2026-03-02", "2026-02-28"}));
}

TEST_F(ShellDateAtMidnight, ADayOrRangeTheUserChoseStaysAsChosen)
{
    struct Choice {
        const char *what;
        // Offsets in days from the evening's date. The two flags say whether a value should jump
        // to the next day's date.
        int attendance, from, to;  // days from the evening's date, chosen before midnight
        bool attendanceMoves, rangeMoves;
    };
    // A value moves only when it was still today. A range moves only when both its ends were
    // today, so ranges ending or starting on today are kept.
    const Choice choices[] = {
        {"nothing chosen", 0, 0, 0, true, true},
        {"attendance of an earlier day", -8, 0, 0, false, true},
        {"range of earlier days", 0, -27, -18, true, false},
        {"range up to today", 0, -27, 0, true, false},
        {"range from today on", 0, 0, 7, true, false},
    };
    const auto text = [](const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
    QDate evening = kLastEvening;
    for (const Choice &c : choices) {
        SCOPED_TRACE(c.what);
        // Each case runs on the night after the last one: 28 Feb to 1 Mar for the first, up to 4
        // Mar to 5 Mar for the fifth.
        advanceTo(QDateTime(evening, QTime(23, 0)));
        global.selectedAttendanceDate.set(text(evening.addDays(c.attendance)));
        global.fromDate.set(text(evening.addDays(c.from)));
        global.toDate.set(text(evening.addDays(c.to)));

        const QDate morning = evening.addDays(1);
        // For example, "attendance of an earlier day" on the evening of 1 Mar sets attendance to
        // 21 Feb, which stays, while from and to both move to 2 Mar.
        advanceTo(morning.startOfDay());
        EXPECT_EQ(global.selectedAttendanceDate.get(),
                  text(c.attendanceMoves ? morning : evening.addDays(c.attendance)));
        EXPECT_EQ(global.fromDate.get(), text(c.rangeMoves ? morning : evening.addDays(c.from)));
        EXPECT_EQ(global.toDate.get(), text(c.rangeMoves ? morning : evening.addDays(c.to)));
        evening = morning;
    }
}

}  // namespace
