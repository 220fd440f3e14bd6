/*
 * Helpers on top of the server client for the screens. tryJsonApi turns a thrown ApiError into an
 * ApiResult, and the builders assemble request bodies from "$regex", "$or" and "$and" terms.
 * fetchBodyData and fetchListPage stream a tab's page into a TabbedListController and check a
 * lifeline after each await. The account flows (sign-out, reload, password change) reach shared
 * state through state::Registry, and each piece of it may be absent. The sign-out and reload
 * questions come kQuestionDelay after the home page is shown.
 */
#include "app/lockedFiles/server/api_utils.h"

#include "app/dataModels/pdf_buffer.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_routes.h"
#include "app/theme/app_responsive.h"
#include "app/theme/device_info.h"
#include "platform/json/json_text.h"
#include "platform/services/dialogs.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/keyboard_focus.h"

#include <chrono>

// g++ 12 miscompiles a co_await that stands directly in an if condition (the awaiting
// coroutine's frame is lost), so every awaited value here is taken into a local first.

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The pause between going back to the home page and asking the sign-out or reload question.
constexpr auto kQuestionDelay = 600ms;

// path only names the key in the error, such as "data.docs" for docs inside data. Any failed
// lookup throws as "missing", including one on an element that is not an object.
simdjson::dom::element memberOf(simdjson::dom::element object, const char *key, const char *path)
{
    simdjson::dom::element value;
    if (object[key].get(value) != simdjson::SUCCESS)
        throw JsonError(std::string("reply: key \"") + path + "\": missing");
    return value;
}

// Steps shared by the sign-out and the reload: the side-menu highlight goes, the open
// drawer closes (on a wide window the side menu is a fixed bar and stays unless asked),
// and the shell goes back to its home page.
void leaveForHomePage(bool closeDrawerOnWideWindow)
{
    // Without a registered SessionState there is no highlight to clear, so this step is skipped.
    if (SessionState *session = state::Registry::instance().find<SessionState>())
        session->selectedSideKey.set(QString());
    // A narrow window always closes its drawer. A wide one closes it only when asked.
    if (closeDrawerOnWideWindow || !AppResponsiveWidget::isDesktop()) {
        if (DashboardContract *shell = state::Registry::instance().find<DashboardContract>())
            shell->closeOpenDrawer();
    }
    backToHome();
}

// Gives true only when the user confirms.
QCoro::Task<bool> areYouSure(QString confirmLabel, bool destructive)
{
    services::ConfirmationQuestion question;
    question.title = QStringLiteral("Are you sure?");
    question.confirmLabel = std::move(confirmLabel);
    question.cancelLabel = QStringLiteral("Cancel");
    question.destructive = destructive;
    // Asked before signing out or reloading: neither is taken by a Return pressed unread.
    question.safeDefault = true;
    co_return co_await services::confirmationDialogs().confirm(std::move(question));
}

// The server is told without anybody waiting for its answer; the request's headers,
// token included, are built before this returns.
void tellServerLogout()
{
    Json body = Json::object();
    body["skipMiddleWare"] = true;
    // The local sign-out that follows opens the network-issue page itself.
    async::spawn([](Json body) -> QCoro::Task<> {
        co_await tryJsonApi(QStringLiteral("entry/logOut"), HttpVerb::Post, std::move(body), {.reloadOnFail = false});
    }(std::move(body)));
}

QCoro::Task<> askLogout(ui::FocusReturn opener)
{
    co_await services::Timers::delay(kQuestionDelay);
    const bool confirmed = co_await areYouSure(QStringLiteral("Logout"), true);
    // On cancel the focus goes back to what opened the sign-out, and nothing is sent.
    if (!confirmed) {
        opener.restore();
        co_return;
    }
    // The server request is built first, before the local sign-out runs.
    tellServerLogout();
    localLogoutAction(QStringLiteral("Logout Successfully"));
}

}  // namespace

// Prefers the exception's own text. When that is empty, it falls back to the transport's kind, or
// to the unreadable-reply text when the ApiError carries no ClientError.
QString ApiResult::reason() const
{
    const QString text = QString::fromUtf8(failure().what());
    if (!text.isEmpty())
        return text;
    const std::optional<ClientError> &client = failure().clientError();
    return client ? clientErrorKindText(client->kind) : QStringLiteral("the reply does not read");
}

// Only ApiError is caught; any other exception from jsonApi propagates to the caller.
QCoro::Task<ApiResult> tryJsonApi(QString endpoint, HttpVerb verb, Json body, RequestOptions options)
{
    try {
        co_return co_await BasicApiProvider::instance().jsonApi(std::move(endpoint), verb, std::move(body), options);
    } catch (const ApiError &error) {
        // The ApiError converts into a failed ApiResult through its constructor.
        co_return error;
    }
}

nlohmann::ordered_json listRequest(const char *model, const char *sort, int limit, const char *message)
{
    // ordered_json keeps insertion order, so the keys go out exactly as listed.
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["useModel"] = model;
    request["useWhere"] = nlohmann::ordered_json::object();
    request["useSort"] = sort;
    request["useLimit"] = limit;
    request["useMessage"] = message;
    return request;
}

QString escapeRegex(const QString &text)
{
    // Each of these gets a backslash, so "a.b" becomes "a\.b". At most one is added per character,
    // which is why twice the size is reserved.
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (special.contains(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

Json searchPattern(const QString &text)
{
    Json pattern = Json::object();
    pattern["$regex"] = escapeRegex(text);
    pattern["$options"] = "i";
    return pattern;
}

Json searchAnyOf(const QString &searchText, std::initializer_list<const char *> fields)
{
    Json any = Json::array();
    // Each field gets its own pattern object: fields {"regNo", "memberName"} give [{"regNo":
    // {...}}, {"memberName": {...}}].
    for (const char *field : fields)
        any.push_back({{field, searchPattern(searchText)}});
    return {{"$or", std::move(any)}};
}

Json memberSearchFilter(const QString &searchText)
{
    // An empty search gives {} rather than an "$or" of patterns that would match everything.
    if (searchText.isEmpty())
        return Json::object();
    return searchAnyOf(searchText, {"regNo", "memberContact", "memberName", "memberAdditionalContact", "memberEmail",
                                    "memberFavourName"});
}

Json listPageBody(const Json &base, Json conditions, int pageSize, int page)
{
    Json body = Json::object();
    // at() throws when base lacks one of these keys, so base must be a body shaped like
    // listRequest's or an earlier page request.
    body["useModel"] = base.at("useModel");
    body["useSort"] = base.at("useSort");
    body["useMessage"] = base.at("useMessage");
    // conditions is expected to be the array that liveRecordConditions builds; it becomes the one
    // "$and" term.
    body["useWhere"] = {{"$and", std::move(conditions)}};
    body["useLimit"] = pageSize;
    body["usePage"] = page;
    return body;
}

Json dateRangeTerm(const char *field, const QString &from, const QString &to)
{
    // Both bounds compare the same field, so a record matches only when from <= field <= to.
    return {{"$and", Json::array({{{field, {{"$gte", from}}}}, {{field, {{"$lte", to}}}}})}};
}

simdjson::dom::element replyData(simdjson::dom::element reply)
{
    return memberOf(reply, "data", "data");
}

simdjson::dom::element replyDocs(simdjson::dom::element reply)
{
    // Going through replyData first means a missing "data" is reported as "data", and only a
    // missing "docs" as "data.docs".
    return memberOf(replyData(reply), "docs", "data.docs");
}

QCoro::Task<> fetchBodyData(TabbedListController &controller, int tab, Json body, QString useApi)
{
    // A tab index the controller does not have sends nothing.
    auto members = controller.tab(tab);
    if (!members)
        co_return;
    // The tab's members die with their controller, so they tell whether it still lives.
    const async::Lifeline life(&members->isLoading);
    members->isLoading.set(true);
    // The body is kept before sending, so fetchListPage builds the next page from it even if this
    // request fails.
    members->fetchBody = body;
    std::optional<ApiReply> reply;
    // arrivingRows fills the data model and rows as rows stream in. The collected rows reach
    // prepareData only when the whole reply succeeded.
    ArrivedRows rows;
    bool unreadable = false;
    try {
        reply = co_await BasicApiProvider::instance().jsonListApi(std::move(useApi), HttpVerb::Post, std::move(body),
                                                                  arrivingRows(members->dataModel, rows));
    } catch (const ApiError &error) {
        // The failure road has shown a failure that came with the server's answer or the
        // lack of one; a reply that is no JSON at all it has only reported.
        unreadable = !error.clientError();
    }
    // The controller may have been destroyed during the await; nothing of it is touched after
    // that.
    if (life.gone())
        co_return;
    // A failure that came with a ClientError has already been shown, so it leaves the tab's rows
    // as they were.
    if (reply)
        PageDataHelper::prepareData(controller, tab, **reply, std::move(rows));
    else if (unreadable)
        PageDataHelper::showUnreadablePage(controller, tab);
    // The loading flag is cleared after a success and after an ApiError alike.
    members->isLoading.set(false);
}

Json liveRecordConditions(Json search)
{
    // The search term, when given, comes first and the {"status": 1} filter last.
    Json conditions = Json::array();
    if (!search.is_null())
        conditions.push_back(std::move(search));
    conditions.push_back({{"status", 1}});
    return conditions;
}

QCoro::Task<> fetchListPage(TabbedListController &controller, int tab, Json conditions, int pageSize, QString useApi)
{
    const ListTab *members = controller.tab(tab);
    // When the server has said there is no more data, nothing is sent.
    if (!members || !members->moreData.get())
        co_return;
    // The previous request's body supplies model, sort and message; usePage supplies the page
    // number.
    co_await fetchBodyData(controller, tab,
                           listPageBody(members->fetchBody, std::move(conditions), pageSize, members->usePage.get()),
                           std::move(useApi));
}

QCoro::Task<bool> confirmAttendanceMark(int newStatus)
{
    services::ConfirmationQuestion question;
    question.title = QStringLiteral("Mark Attendance!");
    // Only status 1 reads "Present". Any other value reads "Absent" and is drawn as destructive.
    question.confirmLabel = newStatus == 1 ? QStringLiteral("Present") : QStringLiteral("Absent");
    question.cancelLabel = QStringLiteral("Cancel");
    question.destructive = newStatus != 1;
    co_return co_await services::confirmationDialogs().confirm(std::move(question));
}

QCoro::Task<bool> sendAttendanceMark(QString memberId, QString attendanceDate, int status)
{
    Json body = Json::object();
    body["memberId"] = memberId;
    body["attendanceDate"] = attendanceDate;
    body["status"] = status;
    const auto reply = co_await tryJsonApi(QStringLiteral("custom/markAttendance"), HttpVerb::Post, std::move(body));
    // false after a failure, which the failure road has shown by then.
    co_return reply.succeeded();
}

QCoro::Task<QStringList> searchTypeaHead(Json where)
{
    Json body = Json::object();
    body["textId"] = "memberOccupation";
    body["useModel"] = "MemberInfo";
    body["useWhere"] = std::move(where);
    body["useMessage"] = "Type Data";
    // Not wrapped in tryJsonApi, so an ApiError reaches the caller. reloadOnFail false keeps the
    // page while the user types.
    const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(
        QStringLiteral("common/typeData"), HttpVerb::Post, std::move(body), {.reloadOnFail = false});
    simdjson::dom::array texts;
    // "data" must be an array; each element is read as text.
    if (replyData(reply->root()).get_array().get(texts) != simdjson::SUCCESS)
        throw JsonError(R"(reply: key "data": not a list)");
    QStringList result;
    for (simdjson::dom::element text : texts)
        result.append(jsonElementText(text));
    co_return result;
}

QCoro::Task<QByteArray> getPdfBuffer(Json body)
{
    const ApiReply reply =
        co_await BasicApiProvider::instance().jsonApi(QStringLiteral("share/getPdf"), HttpVerb::Post, std::move(body));
    // Decoding the reply's "data" can throw JsonError, which also reaches the caller.
    co_return apiSingleJsonHelper(models::pdf_buffer::pdfBufferFromJson, *reply).pdfServerBuffer().data();
}

QCoro::Task<> sendSms(Json body)
{
    const auto reply = co_await tryJsonApi(QStringLiteral("share/sendSms"), HttpVerb::Post, std::move(body));
    // The banner shows only on success; a failure has been shown already.
    if (reply)
        myMaterialBanner(**reply, QStringLiteral("success"));
}

QCoro::Task<> changePassword(QString currentPassword)
{
    const FormState *shared = state::Registry::instance().find<FormState>();
    const SignedInStaff *staff = state::Registry::instance().find<SignedInStaff>();
    const std::optional<StaffSignInNames> names = staff ? staff->staffSignInNames() : std::nullopt;
    // Nothing is sent without form state or signed-in names, or when the new password has fewer
    // than 6 UTF-16 units.
    if (!shared || shared->newPassword.get().size() < 6 || !names)
        co_return;
    // Copied before the awaits, so the password sent is the one typed when the change was asked
    // for.
    const QString newPassword = shared->newPassword.get();
    // The change itself names no old password, so the current one is proven first by
    // signing in with it as this staff member; a refusal has been shown and ends here.
    Json signIn = Json::object();
    signIn["deviceInfo"] = co_await MyDeviceInfo::initPlatformState();
    signIn["loginType"] = "Admin";
    signIn["countryCode"] = names->countryCode;
    signIn["regContact"] = names->regContact;
    signIn["loginUserName"] = names->loginUserName;
    signIn["loginPassword"] = currentPassword;
    try {
        // Sent without the token. The reply is discarded; only whether the sign-in succeeds
        // matters.
        co_await BasicApiProvider::instance().jsonApi(QStringLiteral("entry/signIn"), HttpVerb::Post, std::move(signIn),
                                                      {.useToken = false, .reloadOnFail = false});
    } catch (const ApiError &) {
        co_return;
    }
    Json body = Json::object();
    body["useModel"] = "AdminStaff";
    body["useForPassword"] = "staffPassword";
    body["useNewPassword"] = newPassword;
    body["skipMiddleWare"] = true;
    body["useMessage"] = "Staff ";
    const auto reply = co_await tryJsonApi(QStringLiteral("entry/changePassword"), HttpVerb::Post, std::move(body));
    if (!reply)
        co_return;
    // Dismisses whichever bottom sheet is on top, if any.
    if (ui::BottomSheet *sheet = ui::BottomSheet::topmost())
        sheet->dismiss();
    myMaterialBanner(QStringLiteral("Password Changed"), BannerType::Success);
}

QCoro::Task<> serverLogoutAction(QString side)
{
    // Taken before the drawer closes and the home page takes the focus.
    ui::FocusReturn opener;
    // From the right-hand drawer, the drawer closes even on a wide window.
    leaveForHomePage(side == u"right");
    // The question comes later; the sign-out entry is done with at once.
    async::spawn(askLogout(std::move(opener)));
    co_return;
}

QCoro::Task<> confirmReloadApplication()
{
    // Taken before leaving, while the focus is still on what opened the reload.
    const ui::FocusReturn opener;
    leaveForHomePage(false);
    nav::Navigator *navigator = appNavigator();
    // Empty when there is no navigator; compared again after the delay.
    const QString shown = navigator ? navigator->currentRoute() : QString();
    co_await services::Timers::delay(kQuestionDelay);
    // A page opened meanwhile means the user went on; the question would be out of place.
    navigator = appNavigator();
    // A changed route, or a navigator that appeared or vanished, drops the question.
    if ((navigator ? navigator->currentRoute() : QString()) != shown)
        co_return;
    const bool confirmed = co_await areYouSure(QStringLiteral("Reload Application"), false);
    if (confirmed)
        reloadApplication();
    else
        opener.restore();
}

void reloadApplication()
{
    // Without a session both resets are skipped, but the button state and the route still change.
    SessionState *session = state::Registry::instance().find<SessionState>();
    if (session)
        session->selectedSideKey.set(QString());
    prepareButtonState(ButtonState::Idle);
    if (session)
        session->syncDate.set(QString());
    // Replaces the current route with the dashboard home rather than pushing onto it.
    replaceRoute(Routes::DASHBOARD_HOME_PAGE);
}

QCoro::Task<> fetchSideBarBodyData(DashboardContract &dashboardController, int tab, Json body)
{
    // The panel has one tab.
    if (tab != 0)
        co_return;
    // The flag's owner is the controller, so the lifeline tells whether it still lives after the
    // await.
    const async::Lifeline life(&dashboardController.isLoadingSideBarTab1);
    dashboardController.isLoadingSideBarTab1.set(true);
    // An empty body just sets the flag and clears it again. The reply is discarded, and a failure
    // goes only to the failure road.
    if (!body.empty())
        co_await tryJsonApi(QStringLiteral("common/getAll"), HttpVerb::Post, std::move(body));
    // Cleared only while the controller still lives.
    if (!life.gone())
        dashboardController.isLoadingSideBarTab1.set(false);
}

}  // namespace ferrowin
