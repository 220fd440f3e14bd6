#include "platform/services/timers.h"
#include "platform/ui/date_edit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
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

// Every control of the open calendar is reached by Tab and says what it does: after the
// days, the arrows and the choosers in the order they stand; the choosers say what they
// show, each day its whole date, and a day the field refuses says it is unavailable.
TEST_F(DateEditTest, EveryControlOfTheCalendarIsReachedByTabAndSaysWhatItDoes)
{
    edit->setDate(QDate(2026, 6, 17));
    edit->pickerButton()->setFocus();
    QTest::keyClick(edit->pickerButton(), Qt::Key_Space);
    QCalendarWidget *calendar = edit->calendar();
    ASSERT_NE(calendar, nullptr);
    auto *days = calendar->findChild<QAbstractItemView *>();
    ASSERT_NE(days, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), days, ::test::kEventWaitMs);
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    const auto focusedDay = [days] {
        QAccessibleInterface *day = QAccessible::queryAccessibleInterface(days)->focusChild();
        return day ? day->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(focusedDay(), QStringLiteral("Wednesday 17 June 2026"));
    QTest::keyClick(days, Qt::Key_Right);
    EXPECT_EQ(focusedDay(), QStringLiteral("Thursday 18 June 2026"));

    QStringList walked;
    QStringList said;
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
        said << name(QApplication::focusWidget());
    }
    EXPECT_EQ(walked, (QStringList{"qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton",
                                   "qt_calendar_nextmonth", "qt_calendar_calendarview"}));
    EXPECT_EQ(said.mid(0, 4), (QStringList{"Previous month", "Month, June", "Year, 2026", "Next month"}));

    // The arrows turn the page by Space; the month chooser says the month shown then.
    auto *previous = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    previous->setFocus();
    QTest::keyClick(previous, Qt::Key_Space);
    EXPECT_EQ(calendar->monthShown(), 5);
    EXPECT_EQ(name(month), QStringLiteral("Month, May"));

    // The last page: the days after the last date say they cannot be chosen.
    calendar->setCurrentPage(2026, 12);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(days);
    std::map<QString, bool> unavailable;
    for (int at = 0; at < table->childCount(); ++at) {
        QAccessibleInterface *day = table->child(at);
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->parent(), table);
        EXPECT_EQ(table->indexOfChild(day), at);
        unavailable[day->text(QAccessible::Name)] = day->state().disabled;
    }
    ASSERT_TRUE(unavailable.count(QStringLiteral("Thursday 31 December 2026")));
    ASSERT_TRUE(unavailable.count(QStringLiteral("Friday 1 January 2027")));
    EXPECT_FALSE(unavailable[QStringLiteral("Thursday 31 December 2026")]);
    EXPECT_TRUE(unavailable[QStringLiteral("Friday 1 January 2027")]);
    EXPECT_TRUE(unavailable.count(QStringLiteral("Monday 30 November 2026")));

    // Return on the focused day picks it.
    days->setFocus();
    calendar->setSelectedDate(QDate(2026, 12, 24));
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(edit->date(), QDate(2026, 12, 24));
    QTRY_COMPARE_WITH_TIMEOUT(edit->calendar(), nullptr, ::test::kEventWaitMs);
}

}  // namespace
