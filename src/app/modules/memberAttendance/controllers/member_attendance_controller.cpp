/*
 * Drives one member's attendance list. onReady reads the route arguments, resolves the member,
 * sets the title, the row decoder and the request, and then starts the first fetch. fetchDataTab1
 * asks for a page filtered by the member alone, and tab1builder makes a row for each loaded mark.
 * A tap goes through askToMark's confirmation to markAttendance, which sends the new status and
 * reloads the list. Without a member id the arguments are dropped and the page goes home, so
 * goBack does nothing afterwards.
 */
#include "app/modules/memberAttendance/controllers/member_attendance_controller.h"

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/members/member_sub_page.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/modules/memberAttendance/views/member_attendance_rows.h"
#include "platform/json/json_text.h"
#include "platform/state/async.h"

#include <QPointer>

namespace ferrowin::memberAttendance {
namespace {

using Json = nlohmann::ordered_json;
using models::attendance::Attendance;
using models::member_info::MemberInfo;

struct MemberNames {
    QString id;
    QString name;
};

// The member of the route argument "useProfileData": the record itself, or its written
// map; nothing without an "_id".
std::optional<MemberNames> memberOf(const QVariant &profile)
{
    MemberNames member;
    // Three shapes are accepted: a MemberInfo, an ordered JSON value, or anything QVariant
    // converts to a map. Any other type gives an empty map and so no member.
    if (profile.metaType() == QMetaType::fromType<MemberInfo>()) {
        const MemberInfo record = profile.value<MemberInfo>();
        member = {record.id(), record.memberName()};
    } else if (profile.metaType() == QMetaType::fromType<Json>()) {
        const Json map = profile.value<Json>();
        // A missing or non-string "_id" or "memberName" is left empty rather than read. Without a
        // string "_id", the member is refused below.
        if (map.is_object() && map.value("_id", Json()).is_string())
            member.id = map["_id"].get<QString>();
        if (map.is_object() && map.value("memberName", Json()).is_string())
            member.name = map["memberName"].get<QString>();
    } else {
        const QVariantMap map = profile.toMap();
        member = {map.value(QStringLiteral("_id")).toString(), map.value(QStringLiteral("memberName")).toString()};
    }
    // Only the id decides. An empty name still passes and makes the title start with "'s".
    if (member.id.isEmpty())
        return std::nullopt;
    return member;
}

}  // namespace

MemberAttendanceController::MemberAttendanceController(QObject *parent) : state::Controller(parent)
{
    totalTabs = 1;
}

void MemberAttendanceController::onReady()
{
    m_arguments = MemberPageArguments::read(arguments());
    const std::optional<MemberNames> member = m_arguments ? memberOf(m_arguments->useProfileData) : std::nullopt;
    if (!member) {
        // Opened without its member: nothing to list, so back to where every road starts.
        m_arguments.reset();
        backToHome();
        return;
    }
    m_memberId = member->id;
    const QString title = member->name + QStringLiteral("'s Attendance Record");
    tab1Title.set(title);
    tab1DataModel = listDecoder(models::attendance::attendanceFromJson);
    fetchTab1 = memberPageFetchTab("MemberAttendance", {{"attendanceDate", -1}}, kPageSize, title);
    // The flag drops before any row arrives, so the skeleton covers only the reading of the
    // arguments.
    isPageLoading.set(false);
    async::spawn(fetchDataTab1());
}

QCoro::Task<> MemberAttendanceController::fetchDataTab1()
{
    // This does nothing once the tab reports no more data, or if no member was resolved.
    if (!tab1MoreData.get() || m_memberId.isEmpty())
        co_return;
    Json body = Json::object();
    body["useModel"] = fetchTab1.at("useModel");
    body["useSort"] = fetchTab1.at("useSort");
    body["useMessage"] = fetchTab1.at("useMessage");
    // Both statuses are listed: the member is the only filter.
    body["useWhere"] = {{"memberId", m_memberId}};
    body["useLimit"] = kPageSize;
    // The page number is the one the tab's paging keeps, and each page holds at most kPageSize
    // marks.
    body["usePage"] = tab1UsePage.get();
    co_await fetchBodyData(*this, 0, std::move(body));
}

QWidget *MemberAttendanceController::tab1builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        return new MemberAttendanceTab1Display(*this, std::static_pointer_cast<const Attendance>(tab1Data.get().at(at)),
                                               parent);
    });
}

QCoro::Task<> MemberAttendanceController::askToMark(std::shared_ptr<const Attendance> mark)
{
    const QPointer<MemberAttendanceController> self(this);
    // Status 1 becomes 0, and any other value becomes 1.
    const int newStatus = mark->status() == 1 ? 0 : 1;
    const bool confirmed = co_await confirmAttendanceMark(newStatus);
    // The controller may be destroyed while the confirmation is awaited, so it is checked before
    // sending.
    if (!self || !confirmed)
        co_return;
    // The date and id are passed by value, so they stay valid across markAttendance's own await.
    co_await markAttendance(mark->attendanceDate(), mark->memberId().id(), newStatus);
}

QCoro::Task<> MemberAttendanceController::markAttendance(DateTimeValue date, QString memberId, int status)
{
    const QPointer<MemberAttendanceController> self(this);
    // The stored calendar date as it stands, never moved into the local zone: the
    // correction lands on the very mark that was tapped.
    const bool marked = co_await sendAttendanceMark(std::move(memberId), myDateForInput(date), status);
    // The list is reset and fetched again only when the server accepted the mark and the
    // controller still exists.
    if (self && marked)
        resetThenFetchNewData(*this, selectedTab.get());
}

void MemberAttendanceController::goBack()
{
    // This stays empty when onReady found no member, since the arguments were dropped then.
    if (m_arguments)
        returnToParentBase(*m_arguments);
}

}  // namespace ferrowin::memberAttendance
