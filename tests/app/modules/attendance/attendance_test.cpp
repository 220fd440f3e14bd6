#include "app/dataModels/attendance.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/attendance/controllers/attendance_controller.h"
#include "app/modules/attendance/views/attendance_rows.h"
#include "app/modules/attendance/views/attendance_view.h"
#include "app/theme/theme_service.h"
#include "platform/forms/date_field.h"
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/drawer.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
#include "support/accessibility_check.h"
#include "support/ctest_labels.h"
#include "support/list_rows.h"
#include "support/shell_fixture.h"
#include "support/shown_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <set>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using attendance::AttendanceController;
using attendance::AttendanceMemberCard;
using attendance::AttendanceView;
using attendance::ChipColors;

const QString kScreen = QStringLiteral("/dashboard/attendance");

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

Json dayBody(const QString &day)
{
    return {{"useModel", "MemberAttendance"},
            {"useMessage", "Attendance"},
            {"useWhere", {{"attendanceDate", day.toStdString()}}}};
}

Json membersBody(const Json &search = Json::object())
{
    return {{"infoType", "activeSubs"}, {"searchHelper", search}};
}

Json markBody(const std::string &memberId, const QString &day, int status)
{
    return {{"memberId", memberId}, {"attendanceDate", day.toStdString()}, {"status", status}};
}

// The screen inside the signed-in shell, its timers on the shell's virtual clock.
class AttendanceDateTest : public ::test::ShellScreenTest {
protected:
    AttendanceController *screenController() const { return state::Registry::instance().find<AttendanceController>(); }

    AttendanceView *screen() const { return ::test::shownChild<AttendanceView>(*router.view()); }

    // Opens the screen and waits for its first load.
    AttendanceView *openScreen()
    {
        // The test's own look at the server before is no request of the screen's.
        server.reset();
        router.toNamed(kScreen);
        waitForDayRequests(1);
        return screen();
    }

    // Waits until the server has been asked for a day's marks that often since the log
    // was reset, and the load has ended.
    void waitForDayRequests(std::size_t count)
    {
        EXPECT_EVENTUALLY(dayRequests().size() >= count && screenController()
                          && !screenController()->isLoadingTab1.get() && screen());
        settle();
    }

    std::vector<Json> dayRequests() const
    {
        std::vector<Json> bodies;
        for (const auto &request : server.requestsTo(QStringLiteral("common/getAll"))) {
            if (request.json().value("useModel", "") == "MemberAttendance")
                bodies.push_back(request.json());
        }
        return bodies;
    }

    std::vector<Json> bodiesTo(const QString &endpoint) const
    {
        std::vector<Json> bodies;
        for (const auto &request : server.requestsTo(endpoint))
            bodies.push_back(request.json());
        return bodies;
    }

    // The server's own answers, asked directly.
    Json activeMembers() const
    {
        return server.call(QStringLiteral("custom/aggregateMembers"), membersBody(), token).body["data"]["docs"];
    }
    Json marksOf(const QString &day) const
    {
        return server
            .call(QStringLiteral("common/getAll"),
                  {{"useModel", "MemberAttendance"}, {"useWhere", {{"attendanceDate", day.toStdString()}}}}, token)
            .body["data"]["docs"];
    }
    void markDirectly(const std::string &memberId, const QString &day, int status) const
    {
        ASSERT_EQ(server.call(QStringLiteral("custom/markAttendance"), markBody(memberId, day, status), token).status,
                  200);
    }
    // An active member with no mark on the day, after the first skip such members.
    std::string unmarkedMember(const QString &day, int skip = 0) const
    {
        std::set<std::string> marked;
        for (const Json &mark : marksOf(day))
            marked.insert(mark["memberId"]["_id"].get<std::string>());
        for (const Json &member : activeMembers()) {
            if (!marked.contains(member["_id"].get<std::string>()) && skip-- == 0)
                return member["_id"];
        }
        ADD_FAILURE() << "every active member has a mark on " << day.toStdString();
        return {};
    }

    // Picks the day from the drawer's calendar, as the user does.
    void pickDay(const QDate &day)
    {
        QTest::mouseClick(listArea()->filterButton(), Qt::LeftButton);
        settle();
        EXPECT_TRUE(screen()->scaffold()->endDrawer().isOpen());
        ui::DateEdit *edit = screen()->dayField()->dateEdit();
        edit->openCalendar();
        ASSERT_NE(edit->calendar(), nullptr);
        edit->calendar()->setSelectedDate(day);
        emit edit->calendar()->activated(day);
        settle();
    }

    BaseTabDisplayArea *listArea() const { return screen() ? screen()->listArea() : nullptr; }

    // The ids of the records the rows show, in order.
    QStringList rowIds() const
    {
        QStringList ids;
        for (const auto &record : screenController()->tab1Data.get()) {
            const Json written = record->toJson();
            ids.append(QString::fromStdString(written.contains("memberId")
                                                  ? written["memberId"]["_id"].get<std::string>()
                                                  : written["_id"].get<std::string>()));
        }
        return ids;
    }

    // The row of the member, scrolled into view and built.
    AttendanceMemberCard *rowOf(const std::string &memberId)
    {
        const int index = int(rowIds().indexOf(QString::fromStdString(memberId)));
        EXPECT_GE(index, 0) << memberId;
        if (index < 0)
            return nullptr;
        ui::VirtualList *list = listArea()->list();
        auto *row = qobject_cast<AttendanceMemberCard *>(::test::rowInView(list, index));
        EXPECT_NE(row, nullptr) << memberId;
        return row;
    }

    // A tap on the row's card, away from its buttons.
    void tap(AttendanceMemberCard *row)
    {
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 24, row->height() / 2));
        settle();
    }

    static bool sameColors(const ChipColors &shown, const ChipColors &expected)
    {
        return shown.background.rgba() == expected.background.rgba() && shown.label.rgba() == expected.label.rgba();
    }

    QString today() const { return myTodayDate(); }
    QString daysAgo(int days) const { return dayText(services::Timers::now().date().addDays(-days)); }

    services::ScriptedConfirmationDialogs dialogs;
};

FERROWIN_SUITE_LABEL(AttendanceDateTest, timezone);

TEST_F(AttendanceDateTest, TodaysRowsAreTheActiveMembersColouredByTheirFirstMarkOfTheDay)
{
    const Json members = activeMembers();
    ASSERT_GE(members.size(), 4u);
    const std::string present = members[0]["_id"], absent = members[1]["_id"];
    markDirectly(present, today(), 1);
    markDirectly(absent, today(), 0);
    // A contact stored as typed, with a blank and a dash: only its digits are dialled.
    const Json contact = {
        {"useModel", "MemberInfo"}, {"useUpdateWhere", present}, {"useData", {{"memberContact", "98765-4 3210"}}}};
    ASSERT_EQ(server.call(QStringLiteral("common/updateOne"), contact, token, QStringLiteral("PUT")).status, 200);
    const std::string unmarked = unmarkedMember(today());
    // Two marks of one member on one day: the first in reply order decides.
    const std::string twice = unmarkedMember(today(), 1);
    for (int status : {0, 1}) {
        const Json insert = {
            {"useModel", "MemberAttendance"},
            {"useData", {{"memberId", twice}, {"attendanceDate", today().toStdString()}, {"status", status}}}};
        ASSERT_EQ(server.call(QStringLiteral("common/insertOne"), insert, token).status, 200);
    }
    server.reset();

    AttendanceView *view = openScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/aggregateMembers")), std::vector<Json>{membersBody()});
    EXPECT_EQ(dayRequests(), std::vector<Json>{dayBody(today())});
    EXPECT_EQ(screenController()->rowsDay(), today());
    EXPECT_EQ(view->findChild<MyTabBar *>()->tabLabel(0)->text(), QStringLiteral("Attendance Record"));

    QStringList ids;
    for (const Json &member : members)
        ids.append(QString::fromStdString(member["_id"].get<std::string>()));
    EXPECT_EQ(rowIds(), ids) << "the members, in the server's order";

    const ChipColors green{attendanceMarkColor(1), Qt::white}, red{attendanceMarkColor(0), Qt::white};
    const ChipColors none{Qt::transparent, ThemeService::current().colors.onSecondaryContainer};
    const struct {
        const char *what;
        std::string memberId;
        ChipColors colors;
    } cases[] = {{"present", present, green},
                 {"absent", absent, red},
                 {"no mark", unmarked, none},
                 {"absent, then present", twice, red}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AttendanceMemberCard *row = rowOf(c.memberId);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->objectName(), QStringLiteral("attendanceMemberRow"));
        EXPECT_TRUE(sameColors(row->chipColors(), c.colors));
        EXPECT_EQ(row->registrationChip()->background().rgba(), c.colors.background.rgba());
        if (c.colors.background.alpha() == 255) {
            // The chip is painted in its colour, not merely told it.
            const QImage chip = row->registrationChip()->grab().toImage();
            EXPECT_EQ(chip.pixelColor(4, chip.height() / 2).rgb(), c.colors.background.rgb());
        }
    }

    // The phone button dials the member; the chip's press does nothing, not even ask.
    services::RecordingUrlLauncher launcher;
    AttendanceMemberCard *row = rowOf(present);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row->phoneButton(), Qt::LeftButton);
    QTest::mouseClick(row->registrationChip(), Qt::LeftButton);
    settle();
    const Json &member = members[0];
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0].toString(),
              QString::fromStdString("tel:+" + member["countryCode"].get<std::string>() + "9876543210"));
    EXPECT_TRUE(dialogs.asked().empty());

    ::test::expectLayoutSound(router.view());
}

TEST_F(AttendanceDateTest, ATapAsksForTheOtherMarkAndSendsItForTheRowsDayThenReloads)
{
    const Json members = activeMembers();
    const std::string present = members[0]["_id"];
    markDirectly(present, today(), 1);
    const std::string unmarked = unmarkedMember(today());
    server.reset();
    ASSERT_NE(openScreen(), nullptr);

    const struct {
        const char *what;
        std::string memberId;
        bool confirm;
        const char *offered;
        bool destructive;
        std::optional<int> sent;
    } cases[] = {
        {"no mark, cancelled", unmarked, false, "Present", false, std::nullopt},
        {"no mark", unmarked, true, "Present", false, 1},
        {"present", present, true, "Absent", true, 0},
        {"absent", present, true, "Present", false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        dialogs.setNextAnswer(c.confirm);
        const std::size_t asked = dialogs.asked().size();
        tap(rowOf(c.memberId));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        const services::ConfirmationQuestion &question = dialogs.asked().back();
        EXPECT_EQ(question.title, QStringLiteral("Mark Attendance!"));
        EXPECT_EQ(question.message, QString());
        EXPECT_EQ(question.cancelLabel, QStringLiteral("Cancel"));
        EXPECT_EQ(question.confirmLabel, QString::fromUtf8(c.offered));
        EXPECT_EQ(question.destructive, c.destructive);
        if (!c.sent) {
            settle();
            EXPECT_TRUE(screenRequests().empty()) << "nothing is sent or reloaded";
            continue;
        }
        waitForDayRequests(1);
        EXPECT_EQ(bodiesTo(QStringLiteral("custom/markAttendance")),
                  std::vector<Json>{markBody(c.memberId, today(), *c.sent)});
        EXPECT_EQ(bodiesTo(QStringLiteral("custom/aggregateMembers")).size(), 1u) << "the list reloads";
        EXPECT_EQ(screenController()->markOf(QString::fromStdString(c.memberId)), *c.sent);
        EXPECT_EQ(rowOf(c.memberId)->chipColors().background.rgba(), attendanceMarkColor(*c.sent).rgba());
    }

    // A refused mark leaves the list as it was.
    server.reset();
    // Refused as not acceptable, so that the failure keeps the screen (no network page).
    server.failWith(QStringLiteral("custom/markAttendance"), 406,
                    QStringLiteral("NotAcceptableError: Marks are closed"), 1);
    dialogs.setNextAnswer(true);
    tap(rowOf(unmarked));
    EXPECT_EVENTUALLY(!banners.banners.empty());
    settle();
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Marks are closed"));
    EXPECT_TRUE(dayRequests().empty()) << "no reload after a failed mark";
    EXPECT_EQ(screenController()->markOf(QString::fromStdString(unmarked)), 1);
}

// A keyboard user reaches each row by Tab, hears the member and the mark in words, and
// marks it with Space or Enter as a reader's action does.
TEST_F(AttendanceDateTest, ARowIsReachedByTabSaysItsMarkAndIsMarkedByKeysAndByTheReadersAction)
{
    const Json members = activeMembers();
    const std::string present = members[0]["_id"];
    markDirectly(present, today(), 1);
    server.reset();
    ASSERT_NE(openScreen(), nullptr);
    AttendanceMemberCard *first = rowOf(present);
    ASSERT_NE(first, nullptr);
    const QString name = QString::fromStdString(members[0]["memberName"].get<std::string>());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(first);
    EXPECT_TRUE(node->text(QAccessible::Name).startsWith(name + QStringLiteral(", ")))
        << node->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(node->text(QAccessible::Name).endsWith(QStringLiteral(", Present")))
        << node->text(QAccessible::Name).toStdString();
    ASSERT_NE(node->actionInterface(), nullptr);
    EXPECT_TRUE(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Tab from the search field comes to the first row, not past the list.
    listArea()->searchField()->setFocus();
    for (int step = 0; step < 4 && QApplication::focusWidget() != first; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), first) << "Tab never reached the first row";

    const struct {
        const char *what;
        std::function<void(QWidget *)> press;
        int sent;
        const char *said;
    } cases[] = {
        {"Space", [](QWidget *row) { QTest::keyClick(row, Qt::Key_Space); }, 0, ", Absent"},
        {"Enter", [](QWidget *row) { QTest::keyClick(row, Qt::Key_Return); }, 1, ", Present"},
        {"the reader's action",
         [](QWidget *row) {
             QAccessible::queryAccessibleInterface(row)->actionInterface()->doAction(
                 QAccessibleActionInterface::pressAction());
         },
         0, ", Absent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        dialogs.setNextAnswer(true);
        AttendanceMemberCard *row = rowOf(present);
        ASSERT_NE(row, nullptr);
        row->setFocus();
        c.press(row);
        waitForDayRequests(1);
        EXPECT_EQ(bodiesTo(QStringLiteral("custom/markAttendance")),
                  std::vector<Json>{markBody(present, today(), c.sent)});
        AttendanceMemberCard *after = rowOf(present);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(after->accessibleName().endsWith(QLatin1String(c.said))) << after->accessibleName().toStdString();
    }
}

// A row marked by keys is rebuilt by the reload that follows; the keyboard comes back to
// the member's new row (which says the new mark), not to the frame around the list. A
// question declined leaves no row to take the keyboard later.
TEST_F(AttendanceDateTest, TheKeyboardComesBackToTheRowItMarked)
{
    ASSERT_NE(openScreen(), nullptr);
    router.view()->window()->activateWindow();
    ASSERT_FALSE(rowIds().isEmpty());
    const std::string member = rowIds()[0].toStdString();
    AttendanceMemberCard *row = rowOf(member);
    ASSERT_NE(row, nullptr);
    const QString before = row->accessibleName();
    row->setFocus();
    server.reset();
    dialogs.setNextAnswer(true);
    QTest::keyClick(row, Qt::Key_Space);
    waitForDayRequests(1);
    const auto shownRow = [this, &member]() -> AttendanceMemberCard * {
        return rowIds().contains(QString::fromStdString(member)) ? rowOf(member) : nullptr;
    };
    ASSERT_EVENTUALLY(shownRow() && shownRow()->accessibleName() != before);
    EXPECT_EVENTUALLY(QApplication::focusWidget() == shownRow());

    server.reset();
    dialogs.setNextAnswer(false);
    QTest::keyClick(shownRow(), Qt::Key_Space);
    settle();
    listArea()->searchField()->setFocus();
    resetThenFetchNewData(*screenController(), 0);
    waitForDayRequests(1);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), listArea()->searchField()) << "declined: the keyboard stays put";
}

// Tab goes from a row to its call button, which says whom it calls and dials on Space,
// and on to the next row; the registration chip is no stop.
TEST_F(AttendanceDateTest, ARowsCallButtonFollowsItInTheTabOrderAndDialsByKeys)
{
    ASSERT_NE(openScreen(), nullptr);
    const QStringList ids = rowIds();
    ASSERT_GE(ids.size(), 2);
    AttendanceMemberCard *row = rowOf(ids[0].toStdString());
    AttendanceMemberCard *next = rowOf(ids[1].toStdString());
    ASSERT_TRUE(row && next);
    Json member;
    for (const Json &active : activeMembers()) {
        if (active["_id"] == ids[0].toStdString())
            member = active;
    }
    ASSERT_FALSE(member.is_null());
    const QString contact = QString::fromStdString(member["memberContact"].get<std::string>());
    EXPECT_EQ(row->phoneButton()->accessibleName(), QStringLiteral("Call ") + ui::spokenDigits(contact));

    row->setFocus();
    QStringList walked;
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"phoneButton", next->objectName()}));
    EXPECT_EQ(QApplication::focusWidget(), next);

    services::RecordingUrlLauncher launcher;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), row->phoneButton());
    QTest::keyClick(row->phoneButton(), Qt::Key_Space);
    settle();
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_EQ(launcher.opened()[0].toString(), QStringLiteral("tel:+")
                                                   + QString::fromStdString(member["countryCode"].get<std::string>())
                                                   + ui::spokenDigits(contact).remove(u' '));
    EXPECT_TRUE(dialogs.asked().empty()) << "the call asks for no mark";
    const QStringList faults = ::test::accessibilityFaults(router.view()->window());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(AttendanceDateTest, AnotherDaysRowsAreAllOfThatDaysMarksWhateverTheSearch)
{
    const QString earlier = daysAgo(3);
    const std::string absent = activeMembers()[0]["_id"];
    markDirectly(absent, earlier, 0);
    const Json marks = marksOf(earlier);
    ASSERT_GE(marks.size(), 2u);
    QStringList markIds;
    for (const Json &mark : marks)
        markIds.append(QString::fromStdString(mark["memberId"]["_id"].get<std::string>()));
    ASSERT_NE(openScreen(), nullptr);

    forms::DateField *picker = screen()->dayField();
    EXPECT_EQ(picker->objectName(), QStringLiteral("filter_date"));
    EXPECT_EQ(picker->date(), QDate::fromString(today(), QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(picker->dateEdit()->lastDate(), picker->date()) << "no later day can be picked";
    EXPECT_FALSE(picker->dateEdit()->firstDate().isValid());

    server.reset();
    pickDay(QDate::fromString(earlier, QStringLiteral("yyyy-MM-dd")));
    waitForDayRequests(1);
    EXPECT_EQ(global.selectedAttendanceDate.get(), earlier);
    EXPECT_EQ(picker->dateEdit()->lineEdit()->text(),
              QLocale(QLocale::English).toString(picker->date(), QStringLiteral("ddd, dd-MM-yyyy")));
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/aggregateMembers")), std::vector<Json>{membersBody()})
        << "the members are still asked for";
    EXPECT_EQ(dayRequests(), std::vector<Json>{dayBody(earlier)});
    EXPECT_EQ(screenController()->rowsDay(), earlier);
    EXPECT_EQ(rowIds(), markIds) << "the day's marks in the server's order, and nothing else";
    AttendanceMemberCard *row = rowOf(absent);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->objectName(), QStringLiteral("attendanceMarkRow"));
    EXPECT_EQ(row->chipColors().background.rgba(), attendanceMarkColor(0).rgba());

    // A search narrows the members, not the day's marks; what was typed is matched as typed.
    server.reset();
    QLineEdit *search = listArea()->searchField();
    QTest::keyClicks(search, QStringLiteral("a.("));
    QTest::keyClick(search, Qt::Key_Return);
    waitForDayRequests(1);
    const Json pattern = {{"$regex", "a\\.\\("}, {"$options", "i"}};
    Json any = Json::array();
    for (const char *field :
         {"regNo", "memberContact", "memberName", "memberAdditionalContact", "memberEmail", "memberFavourName"})
        any.push_back({{field, pattern}});
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/aggregateMembers")), std::vector<Json>{membersBody({{"$or", any}})});
    EXPECT_EQ(rowIds(), markIds);
    server.reset();
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Delete);
    waitForDayRequests(1);
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/aggregateMembers")), std::vector<Json>{membersBody()});

    // The mark is sent for that day, not today.
    server.reset();
    dialogs.setNextAnswer(true);
    tap(rowOf(absent));
    EXPECT_EQ(dialogs.asked().back().confirmLabel, QStringLiteral("Present"));
    waitForDayRequests(1);
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/markAttendance")), std::vector<Json>{markBody(absent, earlier, 1)});
    EXPECT_EQ(rowOf(absent)->chipColors().background.rgba(), attendanceMarkColor(1).rgba());

    // A cleared picker is today again, with member rows.
    server.reset();
    picker->dateEdit()->lineEdit()->clear();
    waitForDayRequests(1);
    EXPECT_EQ(global.selectedAttendanceDate.get(), today());
    EXPECT_EQ(dayRequests(), std::vector<Json>{dayBody(today())});
    ASSERT_FALSE(screenController()->tab1Data.get().isEmpty());
    EXPECT_EQ(rowOf(rowIds().first().toStdString())->objectName(), QStringLiteral("attendanceMemberRow"));

    // A day picked while the list loads is kept and loaded once that load has ended.
    server.reset();
    server.delay(QStringLiteral("common/getAll"), 300, 1);
    QTest::mouseClick(screen()->findChild<MyTabBar *>()->tabButton(0), Qt::LeftButton);
    EXPECT_EVENTUALLY(dayRequests().size() == 1);
    pickDay(QDate::fromString(earlier, QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(global.selectedAttendanceDate.get(), earlier);
    waitForDayRequests(2);
    settle();
    EXPECT_EQ(dayRequests(), (std::vector<Json>{dayBody(today()), dayBody(earlier)}));
    EXPECT_EQ(screenController()->rowsDay(), earlier) << "the rows follow the picked day";

    // The day chosen outlives the screen.
    router.offAllNamed(QStringLiteral("/dashboard/home-page"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    server.reset();
    ASSERT_NE(openScreen(), nullptr);
    EXPECT_EQ(dayRequests(), std::vector<Json>{dayBody(earlier)});
    EXPECT_EQ(screen()->dayField()->date(), QDate::fromString(earlier, QStringLiteral("yyyy-MM-dd")));

    // The drawer with its picker, at every width.
    ::test::expectLayoutSound(router.view(), [&] {
        screen()->scaffold()->endDrawer().open();
        slideOver();
    });
}

TEST_F(AttendanceDateTest, TheTitleNamesTheDayShownUnlessItIsToday)
{
    ASSERT_NE(openScreen(), nullptr);
    MyTabBar *bar = screen()->findChild<MyTabBar *>();
    ASSERT_NE(bar, nullptr);
    auto title = [bar] { return bar->tabLabel(0)->text(); };
    EXPECT_EQ(title(), QStringLiteral("Attendance Record"));

    server.reset();
    pickDay(QDate(2024, 2, 29));
    waitForDayRequests(1);
    const QString leapDay = QStringLiteral("Attendance Record \u00b7 Thu, 29-02-2024");
    EXPECT_EQ(title(), leapDay);
    EXPECT_EQ(bar->tabButton(0)->accessibleName(), leapDay) << "a screen reader hears the day too";

    // A reload of the same day keeps it named; a day chosen elsewhere (a reload of the
    // working data) renames it.
    server.reset();
    QTest::mouseClick(bar->tabButton(0), Qt::LeftButton);
    waitForDayRequests(1);
    EXPECT_EQ(title(), leapDay);
    server.reset();
    global.selectedAttendanceDate.set(QStringLiteral("2025-01-06"));
    waitForDayRequests(1);
    EXPECT_EQ(title(), QStringLiteral("Attendance Record \u00b7 Mon, 06-01-2025"));

    // Marking still goes to the day named.
    const QString named = QStringLiteral("2025-01-06");
    const std::string member = activeMembers()[0]["_id"];
    markDirectly(member, named, 0);
    server.reset();
    QTest::mouseClick(bar->tabButton(0), Qt::LeftButton);
    waitForDayRequests(1);
    server.reset();
    dialogs.setNextAnswer(true);
    tap(rowOf(member));
    waitForDayRequests(1);
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/markAttendance")), std::vector<Json>{markBody(member, named, 1)});
    EXPECT_EQ(title(), QStringLiteral("Attendance Record \u00b7 Mon, 06-01-2025"));

    // Today again, by clearing the picker: the plain title.
    server.reset();
    QTest::mouseClick(listArea()->filterButton(), Qt::LeftButton);
    settle();
    screen()->dayField()->dateEdit()->lineEdit()->clear();
    waitForDayRequests(1);
    EXPECT_EQ(global.selectedAttendanceDate.get(), today());
    EXPECT_EQ(title(), QStringLiteral("Attendance Record"));

    // The longer title fits the tab at every width.
    server.reset();
    global.selectedAttendanceDate.set(QStringLiteral("2024-02-29"));
    waitForDayRequests(1);
    ::test::expectLayoutSound(router.view());
}

TEST_F(AttendanceDateTest, AFailedDayAfterAResetShowsTheErrorViewAndNoRowsOfAnotherKind)
{
    const QString earlier = daysAgo(2);
    ASSERT_FALSE(marksOf(earlier).empty());
    ASSERT_NE(openScreen(), nullptr);
    const Json members = activeMembers();
    const struct {
        const char *what;
        bool otherDay;
        std::function<void()> fault;
        BaseTabDisplayArea::Shown shown;
        QString reason;  // of the error view
        std::size_t rows;
    } cases[] = {
        {"today, the day refused", false,
         [&] {
             server.failWith(QStringLiteral("common/getAll"), 406, QStringLiteral("NotAcceptableError: Marks are down"),
                             1);
         },
         BaseTabDisplayArea::Shown::PageError, AttendanceController::kDayNotLoaded, 0},
        {"another day, the day refused", true,
         [&] {
             server.failWith(QStringLiteral("common/getAll"), 406, QStringLiteral("NotAcceptableError: Marks are down"),
                             1);
         },
         BaseTabDisplayArea::Shown::PageError, AttendanceController::kDayNotLoaded, 0},
        {"another day, a mark that does not read", true,
         [&] {
             server.failWithBody(QStringLiteral("common/getAll"), 200,
                                 R"({"data":{"docs":[{"_id":"x","status":1}],"hasNextPage":false},"message":"ok"})", 1);
         },
         BaseTabDisplayArea::Shown::PageError, PageDataHelper::kUnreadablePage, 0},
        {"another day, the members refused", true,
         [&] {
             server.failWith(QStringLiteral("custom/aggregateMembers"), 406,
                             QStringLiteral("NotAcceptableError: Members are down"), 1);
         },
         BaseTabDisplayArea::Shown::Rows, QString(), marksOf(earlier).size()},
        {"today, the members refused", false,
         [&] {
             server.failWith(QStringLiteral("custom/aggregateMembers"), 406,
                             QStringLiteral("NotAcceptableError: Members are down"), 1);
         },
         BaseTabDisplayArea::Shown::Empty, QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A good load of the other kind of rows stands before the failure.
        server.reset();
        screenController()->chooseDay(QDate::fromString(c.otherDay ? today() : earlier, QStringLiteral("yyyy-MM-dd")));
        waitForDayRequests(1);
        ASSERT_FALSE(screenController()->tab1Data.get().isEmpty());

        server.reset();
        banners.banners.clear();
        reports.reports.clear();
        c.fault();
        screenController()->chooseDay(QDate::fromString(c.otherDay ? earlier : today(), QStringLiteral("yyyy-MM-dd")));
        waitForDayRequests(1);
        EXPECT_EQ(std::size_t(screenController()->tab1Data.get().size()), c.rows);
        EXPECT_EQ(listArea()->shown(), c.shown);
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(screenController()->tab1PageError.get(), c.reason);
            auto *errorView = listArea()->findChild<EmptyFailureNoInternetView *>(QStringLiteral("pageErrorView"));
            ASSERT_NE(errorView, nullptr);
            EXPECT_TRUE(errorView->isVisible());
            EXPECT_TRUE(screenController()->attendanceRecords.get().isEmpty()) << "no marks of the day before";
        }
        EXPECT_FALSE(banners.banners.empty());
        EXPECT_EQ(screenController()->rowsDay(), c.otherDay ? earlier : today());
        if (c.reason == PageDataHelper::kUnreadablePage) {
            // The detail goes to the crash report, naming the record and the key.
            ASSERT_FALSE(reports.reports.empty());
            EXPECT_TRUE(reports.reports.back().errorText.contains(QStringLiteral("attendanceDate")))
                << reports.reports.back().errorText.toStdString();
        }
    }
    ::test::expectLayoutSound(router.view());
}

// The screen left open over midnight, as a front desk does.
class AttendanceDateAtMidnight : public AttendanceDateTest {
protected:
    void SetUp() override
    {
        clock.setNow(QDateTime(QDate::currentDate(), QTime(23, 59, 30)));
        AttendanceDateTest::SetUp();
    }

    void passMidnight()
    {
        clock.advance(std::chrono::seconds(31));
        settle();
    }

    const QString evening = dayText(QDate::currentDate());
    const QString morning = dayText(QDate::currentDate().addDays(1));
};

FERROWIN_SUITE_LABEL(AttendanceDateAtMidnight, timezone);

TEST_F(AttendanceDateAtMidnight, TodaysScreenMovesOnToTheNewDayAndMarksIt)
{
    ASSERT_NE(openScreen(), nullptr);
    EXPECT_EQ(screenController()->rowsDay(), evening);
    server.reset();

    passMidnight();
    waitForDayRequests(1);
    EXPECT_EQ(global.selectedAttendanceDate.get(), morning);
    EXPECT_EQ(dayRequests(), std::vector<Json>{dayBody(morning)});
    EXPECT_EQ(screenController()->rowsDay(), morning);
    EXPECT_TRUE(screenController()->attendanceRecords.get().isEmpty()) << "yesterday's marks are gone";

    const std::string member = rowIds().first().toStdString();
    AttendanceMemberCard *row = rowOf(member);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->objectName(), QStringLiteral("attendanceMemberRow"));
    EXPECT_EQ(row->chipColors().background.alpha(), 0) << "nobody is marked yet on the new day";
    server.reset();
    dialogs.setNextAnswer(true);
    tap(row);
    EXPECT_EQ(dialogs.asked().back().confirmLabel, QStringLiteral("Present"));
    waitForDayRequests(1);
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/markAttendance")), std::vector<Json>{markBody(member, morning, 1)});
}

TEST_F(AttendanceDateAtMidnight, ALoadRunningAtMidnightIsFollowedByTheNewDays)
{
    ASSERT_NE(openScreen(), nullptr);
    server.reset();
    server.delay(QStringLiteral("common/getAll"), 400, 1);
    QTest::mouseClick(screen()->findChild<MyTabBar *>()->tabButton(0), Qt::LeftButton);
    EXPECT_EVENTUALLY(dayRequests().size() == 1);
    ASSERT_TRUE(screenController()->isLoadingTab1.get());
    passMidnight();

    waitForDayRequests(2);
    EXPECT_EQ(dayRequests(), (std::vector<Json>{dayBody(evening), dayBody(morning)}));
    EXPECT_EQ(screenController()->rowsDay(), morning);
}

TEST_F(AttendanceDateAtMidnight, AnEarlierDayChosenStaysAndKeepsItsMarks)
{
    const QString earlier = daysAgo(4);
    const Json marks = marksOf(earlier);
    ASSERT_FALSE(marks.empty());
    ASSERT_NE(openScreen(), nullptr);
    screenController()->chooseDay(QDate::fromString(earlier, QStringLiteral("yyyy-MM-dd")));
    waitForDayRequests(2);
    server.reset();

    passMidnight();
    EXPECT_EQ(global.selectedAttendanceDate.get(), earlier);
    EXPECT_TRUE(dayRequests().empty()) << "the rows still belong to the day chosen";
    const std::string member = marks[0]["memberId"]["_id"];
    AttendanceMemberCard *row = rowOf(member);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->objectName(), QStringLiteral("attendanceMarkRow")) << "the new day does not change the rows' kind";
    dialogs.setNextAnswer(true);
    tap(row);
    waitForDayRequests(1);
    const int sent = marks[0]["status"] == 1 ? 0 : 1;
    EXPECT_EQ(bodiesTo(QStringLiteral("custom/markAttendance")), std::vector<Json>{markBody(member, earlier, sent)});
}

}  // namespace
