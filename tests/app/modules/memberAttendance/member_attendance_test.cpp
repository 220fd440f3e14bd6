/*
 * Tests the member attendance page opened from the active-expiring member list: marks are seeded
 * through custom/markAttendance, the page is opened with the member in its route arguments, and
 * the rows shown are compared with the marks read back through common/getAll. The fixture's
 * helpers run in a fixed order: openPage clears the server's request log, opens the list and then
 * the page, and waitForLoads blocks until the controller exists and both of its loading flags are
 * clear. Row taps go through scripted confirmation dialogs whose answer must be set before the
 * tap. The suite carries the timezone label, so days are checked as stored calendar dates.
 */
#include "app/dataModels/member_info.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberAttendance/controllers/member_attendance_controller.h"
#include "app/modules/memberAttendance/views/member_attendance_rows.h"
#include "app/modules/memberAttendance/views/member_attendance_view.h"
#include "platform/services/dialogs.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
#include "support/ctest_labels.h"
#include "support/list_rows.h"
#include "support/shell_fixture.h"
#include "support/shown_widget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QToolButton>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using memberAttendance::MemberAttendanceController;
using memberAttendance::MemberAttendanceTab1Display;
using memberAttendance::MemberAttendanceView;
using models::member_info::MemberInfo;

// The page route is nested under the list route, and the list is where back leads.
const QString kList = QStringLiteral("/dashboard/active-expiring");
const QString kPage = kList + QStringLiteral("/member-attendance");

// ISO day text, the form markDirectly sends and the rows are matched against.
QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The page opened from a member list inside the signed-in shell.
class MemberAttendanceDateTest : public ::test::ShellScreenTest {
protected:
    MemberAttendanceController *pageController() const
    {
        // Null until the page has built its controller, which is why waitForLoads checks it before
        // reading its flags.
        return state::Registry::instance().find<MemberAttendanceController>();
    }

    MemberAttendanceView *page() const { return ::test::shownChild<MemberAttendanceView>(*router.view()); }

    // A member of the demo club as the member lists hand it on.
    MemberInfo member(int index) const
    {
        // Reads up to 50 members with status 1; an index past the returned count makes at() throw.
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "MemberInfo"}, {"useWhere", {{"status", 1}}}, {"useLimit", 50}}, token);
        return MemberInfo::fromJson(reply.body["data"]["docs"].at(std::size_t(index)));
    }

    // The member's marks as the server keeps them, newest first.
    Json marksOf(const MemberInfo &member) const
    {
        // Same sort and limit as the page's own request, so this array is in row order.
        return server
            .call(QStringLiteral("common/getAll"),
                  {{"useModel", "MemberAttendance"},
                   {"useWhere", {{"memberId", member.id().toStdString()}}},
                   {"useSort", {{"attendanceDate", -1}}},
                   {"useLimit", 1000}},
                  token)
            .body["data"]["docs"];
    }

    void markDirectly(const MemberInfo &member, const QString &day, int status) const
    {
        const Json body = {
            {"memberId", member.id().toStdString()}, {"attendanceDate", day.toStdString()}, {"status", status}};
        ASSERT_EQ(server.call(QStringLiteral("custom/markAttendance"), body, token).status, 200);
    }

    MemberAttendanceView *openPage(const MemberInfo &member)
    {
        // Clears the request log but keeps the stored marks, so counts start at zero while seeded
        // marks still show.
        server.reset();
        router.toNamed(kList);
        // Parent tab 1 is what back is later expected to return to; the member is passed as a
        // typed QVariant.
        router.toNamed(kPage, MemberPageArguments{kList, 1, QVariant::fromValue(member)}.toArguments());
        waitForLoads(1);
        return page();
    }

    void waitForLoads(std::size_t count)
    {
        // Needs at least count getAll requests logged, the controller present with neither loading
        // flag set, and the page shown; settle then lets the rows lay out.
        EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getAll")).size() >= count && pageController()
                          && !pageController()->isPageLoading.get() && !pageController()->isLoadingTab1.get()
                          && page());
        settle();
    }

    MemberAttendanceTab1Display *row(int index)
    {
        ui::VirtualList *list = page()->listArea()->list();
        // Null when the row at index is not laid out in the list's view; the EXPECT records that
        // as a failure.
        auto *shown = qobject_cast<MemberAttendanceTab1Display *>(::test::rowInView(list, index));
        EXPECT_NE(shown, nullptr) << index;
        return shown;
    }

    // What each row shows: the day, and the chip's caption and colour.
    struct Shown {
        QString day, status;
        QRgb color;
        bool operator==(const Shown &) const = default;
    };
    friend std::ostream &operator<<(std::ostream &out, const Shown &shown)
    {
        return out << shown.day.toStdString() << " " << shown.status.toStdString() << " " << std::hex << shown.color;
    }
    std::vector<Shown> shownRows()
    {
        std::vector<Shown> rows;
        // Stops at the first row not in view, so a short result makes the comparison with
        // expectedRows fail rather than crash.
        for (int index = 0; index < pageController()->tab1Data.get().size(); ++index) {
            MemberAttendanceTab1Display *shown = row(index);
            if (!shown)
                break;
            rows.push_back({shown->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"))->text(),
                            shown->statusChip()->text(), shown->statusChip()->background().rgb()});
        }
        return rows;
    }
    // The rows the server's marks should give: each stored calendar date as it stands.
    static std::vector<Shown> expectedRows(const Json &marks)
    {
        std::vector<Shown> rows;
        for (const Json &mark : marks) {
            // The first ten characters are the calendar day, e.g. "2024-03-05T00:00:00Z" gives
            // 05-Mar-2024 after the English dd-MMM-yyyy format.
            const QDate day =
                QDate::fromString(QString::fromStdString(mark["attendanceDate"].get<std::string>().substr(0, 10)),
                                  QStringLiteral("yyyy-MM-dd"));
            // Status 1 reads Present; any other status reads Absent, with the matching chip
            // colour.
            const bool present = mark["status"] == 1;
            rows.push_back({QLocale(QLocale::English).toString(day, QStringLiteral("dd-MMM-yyyy")),
                            present ? QStringLiteral("Present") : QStringLiteral("Absent"),
                            attendanceMarkColor(present ? 1 : 0).rgb()});
        }
        return rows;
    }

    void tap(QWidget *shown)
    {
        ASSERT_NE(shown, nullptr);
        // Clicks 24 pixels in from the row's right edge at mid-height, then lets the result
        // settle.
        QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(shown->width() - 24, shown->height() / 2));
        settle();
    }

    // Follows the test clock through services::Timers rather than the system clock.
    QString daysAgo(int days) const { return dayText(services::Timers::now().date().addDays(-days)); }

    // Records each prompt in asked() and answers it with the value given to setNextAnswer.
    services::ScriptedConfirmationDialogs dialogs;
};

FERROWIN_SUITE_LABEL(MemberAttendanceDateTest, timezone);

TEST_F(MemberAttendanceDateTest, ListsEveryMarkOfTheMemberNewestFirstOnItsStoredDay)
{
    const MemberInfo asha = member(0);
    markDirectly(asha, daysAgo(2), 1);
    markDirectly(asha, daysAgo(5), 0);
    const Json marks = marksOf(asha);
    // At least two, because the member may already hold marks from the demo data.
    ASSERT_GE(marks.size(), 2u);
    server.reset();

    MemberAttendanceView *view = openPage(asha);
    ASSERT_NE(view, nullptr);
    const QString title = asha.memberName() + QStringLiteral("'s Attendance Record");
    // The page also sends its title as useMessage and asks for page 1.
    const Json expectedBody = {{"useModel", "MemberAttendance"},
                               {"useSort", {{"attendanceDate", -1}}},
                               {"useMessage", title.toStdString()},
                               {"useWhere", {{"memberId", asha.id().toStdString()}}},
                               {"useLimit", 1000},
                               {"usePage", 1}};
    // Exactly one read: the page loads its history once and does not page further.
    ASSERT_EQ(server.requestsTo(QStringLiteral("common/getAll")).size(), 1u);
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).front().json(), expectedBody);
    EXPECT_EQ(view->title()->text(), title);
    EXPECT_EQ(shownRows(), expectedRows(marks));
    // The attendance list offers neither search nor filter, so both accessors return null.
    EXPECT_FALSE(view->listArea()->searchField()) << "no search";
    EXPECT_FALSE(view->listArea()->filterButton()) << "no filter";
    ::test::expectLayoutSound(router.view());
}

TEST_F(MemberAttendanceDateTest, ATapFlipsTheMarkOnItsOwnDayAndReloads)
{
    // Absent three days ago and present six days ago, one case for each direction of the flip.
    const MemberInfo asha = member(1);
    markDirectly(asha, daysAgo(3), 0);
    markDirectly(asha, daysAgo(6), 1);
    server.reset();
    ASSERT_NE(openPage(asha), nullptr);

    // The row of the mark on the day, among the rows shown now.
    const auto indexOf = [&](const QString &day) {
        const RecordList &records = pageController()->tab1Data.get();
        for (int i = 0; i < records.size(); ++i) {
            if (myDateForInput(recordAt<models::attendance::Attendance>(records, i).attendanceDate()) == day)
                return i;
        }
        ADD_FAILURE() << "no mark on " << day.toStdString();
        return 0;
    };
    // The cases run in order: the cancelled one must leave the mark absent, so the second case
    // still finds it absent and flips it to present.
    const struct {
        const char *what;
        QString day;
        bool confirm;
        const char *offered;
        bool destructive;
        std::optional<int> sent;
    } cases[] = {
        {"absent, cancelled", daysAgo(3), false, "Present", false, std::nullopt},
        {"absent", daysAgo(3), true, "Present", false, 1},
        {"present", daysAgo(6), true, "Absent", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        // The answer has to be set before the tap, since the tap opens the prompt at once.
        dialogs.setNextAnswer(c.confirm);
        tap(row(indexOf(c.day)));
        ASSERT_FALSE(dialogs.asked().empty());
        EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Mark Attendance!"));
        EXPECT_EQ(dialogs.asked().back().message, QString());
        EXPECT_EQ(dialogs.asked().back().cancelLabel, QStringLiteral("Cancel"));
        // The button offers the opposite state, and only turning present into absent is marked
        // destructive.
        EXPECT_EQ(dialogs.asked().back().confirmLabel, QString::fromUtf8(c.offered));
        EXPECT_EQ(dialogs.asked().back().destructive, c.destructive);
        // A cancelled prompt sends no request of any kind.
        if (!c.sent) {
            settle();
            EXPECT_TRUE(screenRequests().empty());
            continue;
        }
        // The log was cleared before the tap, so this one getAll is the reload that follows the
        // mark.
        waitForLoads(1);
        const Json sent = {
            {"memberId", asha.id().toStdString()}, {"attendanceDate", c.day.toStdString()}, {"status", *c.sent}};
        ASSERT_EQ(server.requestsTo(QStringLiteral("custom/markAttendance")).size(), 1u);
        EXPECT_EQ(server.requestsTo(QStringLiteral("custom/markAttendance")).front().json(), sent);
        EXPECT_EQ(shownRows(), expectedRows(marksOf(asha))) << "the list is read again";
        EXPECT_EQ(row(indexOf(c.day))->statusChip()->text(), *c.sent == 1 ? "Present" : "Absent");
    }

    // A refused correction leaves the list as it was.
    server.reset();
    // Makes markAttendance answer 406; the banner then carries only the text after the error name.
    server.failWith(QStringLiteral("custom/markAttendance"), 406, QStringLiteral("NotAcceptableError: Locked"), 1);
    dialogs.setNextAnswer(true);
    tap(row(0));
    EXPECT_EVENTUALLY(!banners.banners.empty());
    settle();
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Locked"));
    // A refused mark must not trigger a reload of the list.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getAll")).empty());
}

TEST_F(MemberAttendanceDateTest, AMemberWithoutMarksShowsTheEmptyList)
{
    // A new enquiry has never come in.
    const Json enquiry = server
                             .call(QStringLiteral("common/getAll"),
                                   {{"useModel", "MemberInfo"}, {"useWhere", {{"status", 2}}}, {"useLimit", 1}}, token)
                             .body["data"]["docs"][0];
    const MemberInfo newcomer = MemberInfo::fromJson(enquiry);
    ASSERT_TRUE(marksOf(newcomer).empty());
    MemberAttendanceView *view = openPage(newcomer);
    ASSERT_NE(view, nullptr);
    // With no records the list area switches to its empty state instead of showing rows.
    EXPECT_EQ(view->listArea()->shown(), BaseTabDisplayArea::Shown::Empty);
}

TEST_F(MemberAttendanceDateTest, TheMemberMayComeAsItsWrittenMap)
{
    const MemberInfo asha = member(2);
    // The member arrives as a plain map built from its JSON, the shape another caller may pass,
    // and the page must still read its name and id from it.
    const QVariantMap written =
        QJsonDocument::fromJson(QByteArray::fromStdString(asha.toJson().dump())).object().toVariantMap();
    server.reset();
    router.toNamed(kList);
    router.toNamed(kPage, MemberPageArguments{kList, 0, written}.toArguments());
    waitForLoads(1);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->title()->text(), asha.memberName() + QStringLiteral("'s Attendance Record"));
    ASSERT_EQ(server.requestsTo(QStringLiteral("common/getAll")).size(), 1u);
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).front().json()["useWhere"],
              Json({{"memberId", asha.id().toStdString()}}));
}

TEST_F(MemberAttendanceDateTest, BackReturnsToTheListOnItsTabAndMissingArgumentsLeadHome)
{
    ASSERT_NE(openPage(member(0)), nullptr);
    QTest::mouseClick(page()->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(router.current().name, kList);
    // Back restores the list on the parent tab that openPage passed in.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));

    const nav::RouteArguments complete = MemberPageArguments{kList, 0, QVariant::fromValue(member(0))}.toArguments();
    // Each required argument is dropped in turn; any one missing must send the user home without
    // reading any history.
    for (const QString missing :
         {QStringLiteral("parentBase"), QStringLiteral("parentTab"), QStringLiteral("useProfileData")}) {
        SCOPED_TRACE(missing.toStdString());
        // Resets the stack to the list and clears the log so each case starts alike.
        router.offAllNamed(kList);
        server.reset();
        nav::RouteArguments without = complete;
        without.remove(missing);
        router.toNamed(kPage, without);
        EXPECT_EVENTUALLY(router.current().name == QStringLiteral("/dashboard/home-page"));
        for (const auto &read : server.requestsTo(QStringLiteral("common/getAll")))
            EXPECT_NE(read.json().value("useModel", ""), "MemberAttendance") << "no history is asked for";
    }
}

}  // namespace
