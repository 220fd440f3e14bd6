/*
 * Loads the members and the attendance marks of the chosen day, and marks a member present or
 * absent. The chosen day lives in the global controller; chooseDay and followChosenDay both reload
 * through resetThenFetchNewData, deferring the reload while a load runs so that endLoad can start
 * it afterwards. fetchDataTab1 loads the members, then spawns fetchAttendanceData for the day's
 * marks. Today's rows are members whose marks markOf looks up, while another day's rows are the
 * marks themselves. A tapped row asks for confirmation, sends the mark for the day the rows were
 * drawn for, and reloads on success.
 */
#include "app/modules/attendance/controllers/attendance_controller.h"

#include "app/dataModels/attendance.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/modules/attendance/views/attendance_rows.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin::attendance {
namespace {

using Json = nlohmann::ordered_json;
using models::attendance::Attendance;
using models::member_and_subscriptions::MemberAndSubscriptions;

// The plain title, used for today; other days get their date appended to it.
const QString kTitle = QStringLiteral("Attendance Record");

}  // namespace

AttendanceController::AttendanceController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{
    // The screen has a single tab, which every tab1 member serves.
    totalTabs = 1;
}

// The title is set before the first load, and from here on the day's observable is followed,
// including changes made elsewhere.
void AttendanceController::onInit()
{
    showDayInTitle();
    tab1DataModel = listDecoder(models::member_and_subscriptions::memberAndSubscriptionsFromJson);
    connect(&global().selectedAttendanceDate, &state::ObservableBase::changed, this,
            &AttendanceController::followChosenDay);
}

void AttendanceController::onReady()
{
    // The first load starts when the controller is ready, not at init.
    async::spawn(fetchDataTab1());
}

QString AttendanceController::selectedDay() const
{
    return global().selectedAttendanceDate.get();
}

const state::Observable<QString> &AttendanceController::chosenDay() const
{
    return global().selectedAttendanceDate;
}

void AttendanceController::clearSubmitting()
{
    global().isSubmitting.set(false);
}

void AttendanceController::showDayInTitle()
{
    // Rows of an earlier day look like today's, and a tap marks that day: the title says so.
    const QString day = selectedDay();
    // For today the title stays "Attendance Record"; for another day it becomes that title, a
    // middle dot, and the date as myNowDateForPicker formats it.
    tab1Title.set(day == myTodayDate() ? kTitle : kTitle + QStringLiteral(" \u00b7 ") + myNowDateForPicker(day));
}

void AttendanceController::chooseDay(const std::optional<QDate> &day)
{
    // m_choosing makes followChosenDay, which the set below triggers, skip its own reload, so one
    // pick causes a single reload here. An empty or invalid date falls back to today.
    m_choosing = true;
    global().selectedAttendanceDate.set(day && day->isValid() ? day->toString(QStringLiteral("yyyy-MM-dd"))
                                                              : myTodayDate());
    m_choosing = false;
    // A day picked while a load runs is loaded once that load has ended.
    if (isLoadingTab1.get())
        m_reloadAfterLoad = true;
    else
        resetThenFetchNewData(*this, 0);
}

void AttendanceController::followChosenDay()
{
    showDayInTitle();
    // Returns early for changes made by chooseDay and for a day whose rows are already loaded,
    // such as the same day set again.
    if (m_choosing || selectedDay() == m_rowsDay)
        return;
    if (isLoadingTab1.get())
        m_reloadAfterLoad = true;
    else
        resetThenFetchNewData(*this, 0);
}

QCoro::Task<> AttendanceController::fetchDataTab1()
{
    // Nothing is loaded once the tab has no more data; for a day other than today
    // fetchAttendanceData sets that after the day's one reply.
    if (!tab1MoreData.get())
        co_return;
    const async::Lifeline life(this);
    // The day and the kind of rows are fixed for the whole load.
    const QString day = selectedDay();
    const bool memberRows = day == myTodayDate();
    // A deferred reload counts as handled once a load starts; a pick during this load sets it
    // again.
    m_reloadAfterLoad = false;
    showDayInTitle();
    // Old marks are dropped, so markOf gives no stale mark while the new ones are on their way.
    attendanceRecords.replace({});

    Json body = Json::object();
    body["infoType"] = "activeSubs";
    // The tab's search text narrows the members.
    body["searchHelper"] = memberSearchFilter(tab1SearchText);
    co_await fetchBodyData(*this, 0, std::move(body), QStringLiteral("custom/aggregateMembers"));
    if (life.gone())
        co_return;
    isLoadingTab1.set(true);
    // The members are asked for whatever the day (the server relies on the one request
    // shape), but only today's rows are members: another day's rows are its marks alone.
    if (!memberRows)
        tab1Data.replace({});
    // The marks load as a separate detached task; isLoadingTab1, set above, is cleared by endLoad
    // once they have arrived or failed.
    async::spawn(fetchAttendanceData(day, memberRows));
}

QCoro::Task<> AttendanceController::fetchAttendanceData(QString day, bool memberRows)
{
    const async::Lifeline life(this);
    Json where = Json::object();
    where["attendanceDate"] = day;
    Json body = Json::object();
    body["useModel"] = "MemberAttendance";
    body["useMessage"] = "Attendance";
    body["useWhere"] = std::move(where);
    // One request for all marks of the day taken at the start of the load.
    const ApiResult reply = co_await tryJsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, std::move(body));
    if (life.gone())
        co_return;

    std::optional<RecordList> marks;
    // The note is the day-not-loaded text when the request fails, and becomes the unreadable-page
    // text when the reply does not decode.
    QString failure = kDayNotLoaded;
    if (reply) {
        try {
            marks = apiJsonHelper(listDecoder(models::attendance::attendanceFromJson), **reply);
        } catch (const std::exception &error) {
            qCDebug(lcHttp).noquote() << "attendance of" << day << "not read:" << QString::fromUtf8(error.what());
            failure = PageDataHelper::kUnreadablePage;
            myMaterialBanner(failure, BannerType::Error);
            services::CrashReporter::instance().captureException(error, QStringLiteral("attendance of a day"));
        }
    }
    if (!marks) {
        // Rows without the day's marks would be drawn, and tapped, as if nobody had one.
        tab1Data.replace({});
        tab1PageError.set(failure);
        endLoad(day);
        co_return;
    }
    // Today's member rows keep what fetchBodyData loaded; only the marks that markOf reads change.
    attendanceRecords.replace(*marks);
    if (!memberRows) {
        tab1Data.replace(*marks);
        // One reply holds the whole day: there is no further page to ask for.
        tab1MoreData.set(false);
        tab1PageError.set({});
    }
    endLoad(day);
}

void AttendanceController::endLoad(const QString &day)
{
    // The rows are recorded as this day's even after a failure, so followChosenDay does not reload
    // the same day. A reload deferred during the load runs only if the chosen day has since moved
    // on.
    m_rowsDay = day;
    isLoadingTab1.set(false);
    if (m_reloadAfterLoad && selectedDay() != m_rowsDay) {
        m_reloadAfterLoad = false;
        resetThenFetchNewData(*this, 0);
    }
}

std::optional<qint64> AttendanceController::markOf(const QString &memberId) const
{
    // A linear search over the day's marks: the first mark for the member wins, and no match means
    // no mark.
    for (const auto &record : attendanceRecords.get()) {
        // The cast relies on every record here being an Attendance, as the decoder in
        // fetchAttendanceData produces.
        const auto &mark = static_cast<const Attendance &>(*record);
        if (mark.memberId().id() == memberId)
            return mark.status();
    }
    return std::nullopt;
}

QCoro::Task<> AttendanceController::askToMark(QString memberId, std::optional<qint64> currentStatus)
{
    const QPointer<AttendanceController> self(this);
    // The mark belongs to the day the tapped row was drawn for, even when the rows are
    // reloaded for another day while the question is open.
    const QString day = m_rowsDay;
    // A current status of 1 becomes 0; any other status, or no mark at all, becomes 1.
    const int newStatus = currentStatus == 1 ? 0 : 1;
    const bool confirmed = co_await confirmAttendanceMark(newStatus);
    // The confirmation can outlive the controller, and the QPointer shows whether it still exists.
    if (!self)
        co_return;
    if (!confirmed) {
        // Cancelling, like a failed mark, releases the member held for keyboard focus, so
        // takesKeyboardBack no longer returns true for that member.
        m_keyboardMember.clear();
        co_return;
    }
    co_await markAttendance(std::move(memberId), newStatus, day);
}

QCoro::Task<> AttendanceController::markAttendance(QString memberId, int status, QString day)
{
    const QPointer<AttendanceController> self(this);
    const bool marked = co_await sendAttendanceMark(std::move(memberId), std::move(day), status);
    // A successful mark reloads the selected tab so that the new status is drawn, and
    // m_keyboardMember is kept only in that case.
    if (self && marked)
        resetThenFetchNewData(*this, selectedTab.get());
    else if (self)
        m_keyboardMember.clear();
}

bool AttendanceController::takesKeyboardBack(const QString &memberId)
{
    // Returns true once for the held member and then clears it, so only one row takes the keyboard
    // back; it returns false for any other id or when no member is held.
    if (m_keyboardMember.isEmpty() || memberId != m_keyboardMember)
        return false;
    m_keyboardMember.clear();
    return true;
}

QWidget *AttendanceController::tab1builder(QWidget *context, int index)
{
    // listRowOrProgress chooses between a data row and a progress row for the index. Records that
    // are members get the member display, and any other record is taken as a mark and gets the
    // mark display.
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) -> QWidget * {
        const auto &record = tab1Data.get().at(at);
        if (const auto member = std::dynamic_pointer_cast<const MemberAndSubscriptions>(record))
            return new AttendanceTab1Display(*this, member, parent);
        return new AttendanceTab2Display(*this, std::static_pointer_cast<const Attendance>(record), parent);
    });
}

}  // namespace ferrowin::attendance
