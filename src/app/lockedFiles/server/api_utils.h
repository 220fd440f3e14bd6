#pragma once

#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/json_reply.h"
#include "platform/state/observable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
#include <simdjson.h>

#include <initializer_list>
#include <optional>
#include <variant>

namespace ferrowin {

class TabbedListController;

// What the account calls reach of the shell's controller: the drawer that is open, and
// the loading flag of the right-hand drawer's notification panel. The shell's controller
// registers itself under this type while the shell is open.
class DashboardContract {
public:
    virtual ~DashboardContract() = default;

    state::Observable<bool> isLoadingSideBarTab1{true};

    // Closes the side-menu drawer or the right-hand drawer, whichever is open.
    virtual void closeOpenDrawer() = 0;
    // Selects one of the shell's top tabs, as the home page's load does with "Home".
    virtual void selectMainTab(int index) = 0;
};

// What tryJsonApi gives: the reply, or the failure, which the failure road has shown by
// then, with the reason the server client gave for it.
class ApiResult {
public:
    ApiResult(ApiReply reply) : m_outcome(std::move(reply)) {}
    ApiResult(ApiError failure) : m_outcome(std::move(failure)) {}

    bool succeeded() const { return std::holds_alternative<ApiReply>(m_outcome); }
    explicit operator bool() const { return succeeded(); }
    // The reply of a request that succeeded.
    const ApiReply &operator*() const { return std::get<ApiReply>(m_outcome); }
    const ApiReply *operator->() const { return &std::get<ApiReply>(m_outcome); }
    // The failure of a request that failed, with what came back.
    const ApiError &failure() const { return std::get<ApiError>(m_outcome); }
    // Why a request that failed failed, as the server client tells it; never empty.
    QString reason() const;

private:
    std::variant<ApiReply, ApiError> m_outcome;
};

// Sends a request (with the token unless options say otherwise) and gives its reply, or
// its failure: the failure road has shown that then, and the caller need do nothing more
// about it than its own steps.
QCoro::Task<ApiResult> tryJsonApi(QString endpoint, HttpVerb verb, nlohmann::ordered_json body,
                                  RequestOptions options = {});

// The request of a list tab: {"useModel", "useWhere": {}, "useSort", "useLimit",
// "useMessage"}, in that order (the search and the page are added when it is sent).
nlohmann::ordered_json listRequest(const char *model, const char *sort, int limit, const char *message);

// A user's search text as a "$regex" that matches exactly what was typed: every
// character with a meaning in regular expressions is escaped.
QString escapeRegex(const QString &text);
// {"$regex": the escaped text, "$options": "i"}: the typed text anywhere in the field,
// small and capital letters alike.
nlohmann::ordered_json searchPattern(const QString &text);
// {"$or": [{field: searchPattern(text)}, ...]}: the typed text in any of the fields.
nlohmann::ordered_json searchAnyOf(const QString &searchText, std::initializer_list<const char *> fields);
// The page request of a list tab, keys in this order: the base body's "useModel",
// "useSort" and "useMessage", then "useWhere" {"$and": conditions}, "useLimit" and
// "usePage".
nlohmann::ordered_json listPageBody(const nlohmann::ordered_json &base, nlohmann::ordered_json conditions, int pageSize,
                                    int page);
// {"$and": [{field: {"$gte": from}}, {field: {"$lte": to}}]}: the days from "y-MM-dd" from
// to to, both included.
nlohmann::ordered_json dateRangeTerm(const char *field, const QString &from, const QString &to);
// The members matching a search anywhere in their registration number, contacts, name,
// e-mail or guardian's name: {"$or": [{field: searchPattern(text)}, ...]}, or {} for an
// empty text.
nlohmann::ordered_json memberSearchFilter(const QString &searchText);

// reply["data"] and reply["data"]["docs"] of a decoded reply map; a missing key throws
// JsonError naming it.
simdjson::dom::element replyData(simdjson::dom::element reply);
simdjson::dom::element replyDocs(simdjson::dom::element reply);

// The records of a paged reply: the decoder applied to reply["data"]["docs"].
template <class Decoder>
auto apiJsonHelper(const Decoder &decoder, simdjson::dom::element reply)
{
    return decoder(replyDocs(reply));
}
template <class Decoder>
auto apiJsonHelper(const Decoder &decoder, const JsonReply &reply)
{
    return apiJsonHelper(decoder, reply.root());
}

// One record, or a list that is not paged: the decoder applied to reply["data"].
template <class Decoder>
auto apiSingleJsonHelper(const Decoder &decoder, const JsonReply &reply)
{
    return decoder(replyData(reply.root()));
}

// Sends a page request of a list tab (0 or 1): the tab loads while it runs, the body is
// kept as the tab's last request, and the reply's page goes into the tab. A failed
// request leaves the tab's rows as they were; a reply that does not read is shown as the
// tab's page error; the tab never stays loading.
QCoro::Task<> fetchBodyData(TabbedListController &controller, int tab, nlohmann::ordered_json body,
                            QString useApi = QStringLiteral("common/getAll"));

// The conditions of a list of live records: search (unless it is null) before
// {"status": 1}.
nlohmann::ordered_json liveRecordConditions(nlohmann::ordered_json search = nullptr);

// The tab's next page, while the server has one: fetchBodyData of listPageBody with the
// tab's base request, conditions, pageSize and the tab's page to ask for.
QCoro::Task<> fetchListPage(TabbedListController &controller, int tab, nlohmann::ordered_json conditions, int pageSize,
                            QString useApi = QStringLiteral("common/getAll"));

// The attendance question of a mark about to be sent: "Mark Attendance!" confirmed by
// "Present" (newStatus 1) or by "Absent" (0, drawn as destructive). true when confirmed.
QCoro::Task<bool> confirmAttendanceMark(int newStatus);
// Marks the member present (status 1) or absent (0) on the day ("y-MM-dd"); the server
// keeps one mark per member and day. true when the server took it; a failure has been
// shown by then.
QCoro::Task<bool> sendAttendanceMark(QString memberId, QString attendanceDate, int status);

// The texts already entered in the members' occupation field that match where. A
// failure is passed on.
QCoro::Task<QStringList> searchTypeaHead(nlohmann::ordered_json where);

// The bytes of the document that the server renders for body (the print page's map).
QCoro::Task<QByteArray> getPdfBuffer(nlohmann::ordered_json body);

// Sends a message through the server and shows its answer.
QCoro::Task<> sendSms(nlohmann::ordered_json body);

// Changes the signed-in staff member's password to the shared form state's newPassword, when
// it has at least 6 characters. A sign-in with the staff member's own contact and
// currentPassword checks the current password first; a refusal changes nothing. Closes
// the change-password sheet on success.
QCoro::Task<> changePassword(QString currentPassword);

// The requested sign-out: back to the home page at once, then 600 ms later the question;
// "Logout" tells the server and signs out here. side is "right" from the right-hand drawer.
QCoro::Task<> serverLogoutAction(QString side);

// Back to the home page, then 600 ms later asks whether to reload the working data.
QCoro::Task<> confirmReloadApplication();
// Reloads the working data: the shell's guard sends the user through the splash.
void reloadApplication();

// The right-hand drawer's notification panel tab: loads while the request runs, which is
// sent only for a body that is not empty.
QCoro::Task<> fetchSideBarBodyData(DashboardContract &dashboardController, int tab, nlohmann::ordered_json body);

}  // namespace ferrowin
