#include "platform/services/timers.h"
#include "platform/ui/date_edit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "support/ctest_labels.h"
#include "support/wait.h"

using ferrowin::services::VirtualClock;
using ferrowin::ui::DateEdit;

namespace {

// A date field limited to 1970 .. the last day of 2026, as a birth date field is.
class DateEditTest : public ::testing::Test {
protected:
    DateEditTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        edit->setDisplayFormat(QStringLiteral("ddd, dd-MM-yyyy"));
        edit->setDateRange(QDate(1970, 1, 1), QDate(2026, 12, 31));
        window.resize(320, 80);
        window.show();
    }

    QWidget window;
    DateEdit *edit = new DateEdit;
};

FERROWIN_SUITE_LABEL(DateEditTest, timezone);

TEST_F(DateEditTest, ShowsTheDateInItsFormatWithEnglishNames)
{
    QLocale::setDefault(QLocale(QLocale::Hindi, QLocale::India));
    edit->setDate(QDate(1990, 1, 1));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(edit->lineEdit()->text(), QStringLiteral("Mon, 01-01-1990"));
    EXPECT_EQ(edit->date(), QDate(1990, 1, 1));
}

TEST_F(DateEditTest, DatesOutsideTheLimitsOrNullLeaveTheFieldEmpty)
{
    for (const QDate &date : {QDate(1969, 12, 31), QDate(2027, 1, 1), QDate()}) {
        edit->setDate(QDate(2000, 5, 5));
        edit->setDate(date);
        EXPECT_FALSE(edit->date().isValid()) << date.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(edit->lineEdit()->text().isEmpty());
    }
}

// Text set as the accessibility interface sets it (no key presses) counts like typing.
TEST_F(DateEditTest, TypedTextSetsTheDateOnlyWhenItNamesOneWithinTheLimits)
{
    struct Case {
        const char *text;
        QDate expected;  // null: the date before stays
    };
    const Case cases[] = {
        {"Fri, 15-08-1997", QDate(1997, 8, 15)},
        {"2001-02-03", QDate(2001, 2, 3)},
        {"Sat, 01-01-2028", {}},  // after the last date
        {"1965-03-04", {}},       // before the first date
        {"31-02-2000", {}},
        {"soon", {}},
    };
    for (const Case &c : cases) {
        edit->setDate(QDate(2010, 10, 10));
        edit->lineEdit()->setText(QString::fromLatin1(c.text));
        const QDate expected = c.expected.isValid() ? c.expected : QDate(2010, 10, 10);
        EXPECT_EQ(edit->date(), expected) << c.text;
        // Leaving the field puts the text back to the date it holds.
        emit edit->lineEdit()->editingFinished();
        EXPECT_EQ(edit->lineEdit()->text(), edit->textOf(expected)) << c.text;
    }
}

TEST_F(DateEditTest, EmptyingTheTextTakesTheDateAway)
{
    edit->setDate(QDate(2010, 10, 10));
    QSignalSpy changes(edit, &DateEdit::dateChanged);
    edit->lineEdit()->clear();
    EXPECT_FALSE(edit->date().isValid());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.at(0).at(0).toDate().isValid());
}

TEST_F(DateEditTest, CalendarOpensOnTodayWithinTheLimitsAndPicksADay)
{
    VirtualClock clock;
    // Today lies past the last date: the calendar starts on the last date instead.
    clock.setNow(QDateTime(QDate(2027, 3, 10), QTime(9, 0)));
    QTest::mouseClick(edit->pickerButton(), Qt::LeftButton);
    QCalendarWidget *calendar = edit->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 31));
    EXPECT_EQ(calendar->minimumDate(), QDate(1970, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2026, 12, 31));

    QSignalSpy changes(edit, &DateEdit::dateChanged);
    calendar->setSelectedDate(QDate(2026, 12, 24));
    emit calendar->activated(calendar->selectedDate());
    EXPECT_EQ(edit->date(), QDate(2026, 12, 24));
    EXPECT_EQ(changes.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(edit->calendar(), nullptr, ::test::kEventWaitMs);
}

TEST_F(DateEditTest, CalendarOpensOnTheDateHeld)
{
    edit->setDate(QDate(1990, 1, 1));
    edit->openCalendar();
    ASSERT_NE(edit->calendar(), nullptr);
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate(1990, 1, 1));
}

// Weekends are drawn as the other days are, and the days the calendar refuses look
// refused: faint, on every page it turns to.
TEST_F(DateEditTest, TheCalendarDrawsWeekendsAsWeekdaysAndRefusedDaysFaint)
{
    edit->setDate(QDate(2026, 12, 17));
    edit->openCalendar();
    QCalendarWidget *calendar = edit->calendar();
    ASSERT_NE(calendar, nullptr);
    const QBrush weekday = calendar->weekdayTextFormat(Qt::Monday).foreground();
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Saturday).foreground(), weekday);
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Sunday).foreground(), weekday);
    const QColor text = calendar->palette().color(QPalette::Text);
    const auto faint = [calendar, text](const QDate &day) {
        const QTextCharFormat format = calendar->dateTextFormat(day);
        return format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().color() != text;
    };
    EXPECT_FALSE(faint(QDate(2026, 12, 31)));
    EXPECT_TRUE(faint(QDate(2027, 1, 1)));
    EXPECT_TRUE(faint(QDate(2027, 1, 9)));
    calendar->setCurrentPage(1970, 1);
    EXPECT_TRUE(faint(QDate(1969, 12, 31)));
    EXPECT_FALSE(faint(QDate(1970, 1, 1)));
}

}  // namespace
