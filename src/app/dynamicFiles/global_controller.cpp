/*
 * Holds the application-wide state the screens share and loads it from the server. The constructor
 * sets every date to today and registers this object under the controller type and each of its
 * state interfaces; the destructor removes them in reverse order. fetchInitData reads the
 * signed-in staff record from the token's id, then runs the menu preparation, the master lists and
 * the business record together. Each part sets its own loading flag, and isLoadingComplete folds
 * the three into isLoadingData. After every await, a load checks that the controller still exists
 * and that its sign-in session has not ended before it writes what it read.
 */
#include "app/dynamicFiles/global_controller.h"

#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/stores/storage_helper.h"
#include "platform/json/json_text.h"
#include "platform/services/connectivity.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;

// Loading flags with the values they had before a load began.
using LoadFlags = std::vector<std::pair<state::Observable<bool> *, bool>>;

// A snapshot of the three part flags, taken before fetchInitData raises them, so that a load whose
// sign-in has ended can put them back.
LoadFlags loadFlagsNow(GlobalController &global)
{
    return {{&global.isLoadingStaff, global.isLoadingStaff.get()},
            {&global.isLoadingBusiness, global.isLoadingBusiness.get()},
            {&global.isLoadingRecords, global.isLoadingRecords.get()}};
}

// A load whose sign-in has ended writes nothing it read. Once signed out it is over, as a
// failed one is, so its flags go back to what they were before it began; a later sign-in's
// own loads own them, so they stay as that one has them.
void endLoadOfEndedSignIn(GlobalController &global, const SignInSession &session, const LoadFlags &flagsBefore)
{
    // When a newer sign-in has begun, its loads own the flags, so nothing is restored and
    // isLoadingData is not recomputed here.
    if (session.anotherHasBegun())
        return;
    for (const auto &[flag, before] : flagsBefore)
        flag->set(before);
    global.isLoadingComplete();
}

// The load's own report of a failed part, beside what the server client reported of the
// request itself.
void reportLoadFailure(const std::exception &error, std::map<QString, QString> tags, Json contexts = Json::object())
{
    services::CrashReporter::Capture capture;
    // typeid on a reference to a polymorphic type gives the dynamic type, so the report names the
    // thrown class, such as JsonError, rather than std::exception.
    capture.errorType = services::typeName(typeid(error));
    capture.errorText = QString::fromUtf8(error.what());
    capture.stackTrace = services::CrashReporter::currentStackTrace();
    capture.tags = std::move(tags);
    capture.contexts = std::move(contexts);
    services::CrashReporter::instance().capture(std::move(capture));
}

// One entry of the batch read: the model, its filter and the field to sort by.
Json masterListRequest(const char *model, Json where, const char *sort)
{
    Json request = Json::object();
    request["useModel"] = model;
    request["useWhere"] = std::move(where);
    request["useSort"] = sort;
    return request;
}

// Four requests in a fixed order. _updateRecordLists reads the replies by position 0 to 3, so the
// order here and the order there must match.
Json masterListsBody()
{
    const Json live = {{"status", 1}};
    Json requests = Json::array();
    requests.push_back(masterListRequest("PaymentMethod", live, "methodName"));
    // Purposes must have entryType "MASTER" as well as status 1.
    requests.push_back(
        masterListRequest("Purpose", {{"$and", Json::array({{{"entryType", "MASTER"}}, live})}}, "purposeName"));
    requests.push_back(masterListRequest("GymPackage", live, "packageName"));
    requests.push_back(masterListRequest("ExercisePlan", live, "exercisePlanName"));
    Json body = Json::object();
    body["useData"] = std::move(requests);
    return body;
}

simdjson::dom::element subReply(simdjson::dom::array replies, std::size_t index)
{
    simdjson::dom::element reply;
    // An index past the end of the reply array throws JsonError naming that index. For example,
    // "no sub-reply 3" when the server sent only three replies.
    if (replies.at(index).get(reply) != simdjson::SUCCESS)
        throw JsonError("reply: key \"data\": no sub-reply " + std::to_string(index));
    return reply;
}

const QStringList &stateNames()
{
    static const QStringList names = {
        QStringLiteral("Andaman and Nicobar Islands"),
        QStringLiteral("Andhra Pradesh"),
        QStringLiteral("Arunachal Pradesh"),
        QStringLiteral("Assam"),
        QStringLiteral("Bihar"),
        QStringLiteral("Chandigarh"),
        QStringLiteral("Chhattisgarh"),
        QStringLiteral("Dadra and Nagar Haveli"),
        QStringLiteral("Daman and Diu"),
        QStringLiteral("Delhi"),
        QStringLiteral("Goa"),
        QStringLiteral("Gujarat"),
        QStringLiteral("Haryana"),
        QStringLiteral("Himachal Pradesh"),
        QStringLiteral("Jammu"),
        QStringLiteral("Jharkhand"),
        QStringLiteral("Karnataka"),
        QStringLiteral("Kashmir"),
        QStringLiteral("Kerala"),
        QStringLiteral("Ladakh"),
        QStringLiteral("Lakshadweep"),
        QStringLiteral("Madhya Pradesh"),
        QStringLiteral("Maharashtra"),
        QStringLiteral("Manipur"),
        QStringLiteral("Meghalaya"),
        QStringLiteral("Mizoram"),
        QStringLiteral("Nagaland"),
        QStringLiteral("Odisha"),
        QStringLiteral("Puducherry"),
        QStringLiteral("Punjab"),
        QStringLiteral("Rajasthan"),
        QStringLiteral("Sikkim"),
        QStringLiteral("Tamil Nadu"),
        QStringLiteral("Telangana"),
        QStringLiteral("Tripura"),
        QStringLiteral("Uttarakhand"),
        QStringLiteral("Uttar Pradesh"),
        QStringLiteral("West Bengal"),
    };
    return names;
}

}  // namespace

GlobalController::GlobalController(QList<ConnectedScreen> menuTree, QObject *parent)
    : state::Controller(parent), menuTree(std::move(menuTree))
{
    // All four dates start as today; _resetDates does the same at each fetchInitData.
    const QString today = myTodayDate();
    syncDate.set(today);
    selectedAttendanceDate.set(today);
    fromDate.set(today);
    toDate.set(today);
    // A registry lookup by any of these eight types finds this same object. The destructor removes
    // them in exactly the reverse order.
    state::Registry::instance().put<GlobalController>(this);
    state::Registry::instance().put<PageAccess>(this);
    state::Registry::instance().put<WorkingDataState>(this);
    state::Registry::instance().put<ConnectivityState>(this);
    state::Registry::instance().put<FormState>(this);
    state::Registry::instance().put<SessionState>(this);
    state::Registry::instance().put<RecordRights>(this);
    state::Registry::instance().put<SignedInStaff>(this);
    startUnscoped();
}

GlobalController::~GlobalController()
{
    // closeUnscoped runs while every registration still exists.
    closeUnscoped();
    state::Registry::instance().remove<SignedInStaff>(this);
    state::Registry::instance().remove<RecordRights>(this);
    state::Registry::instance().remove<SessionState>(this);
    state::Registry::instance().remove<FormState>(this);
    state::Registry::instance().remove<ConnectivityState>(this);
    state::Registry::instance().remove<WorkingDataState>(this);
    state::Registry::instance().remove<PageAccess>(this);
    state::Registry::instance().remove<GlobalController>(this);
}

std::optional<StaffSignInNames> GlobalController::staffSignInNames() const
{
    // Both records are needed. While either is still missing, this gives nullopt.
    if (!staffInfo || !businessInfo)
        return std::nullopt;
    return StaffSignInNames{businessInfo->countryCode(), businessInfo->businessContact(), staffInfo->staffContact()};
}

GlobalController *GlobalController::find()
{
    return state::Registry::instance().find<GlobalController>();
}

void GlobalController::onInit()
{
    // The list is cleared first, so a second onInit does not double it. Each state name serves as
    // both the value and the label.
    stateMenuItems.clear();
    for (const QString &name : stateNames())
        stateMenuItems.append({name, name});
}

QCoro::Task<bool> GlobalController::fetchInitData()
{
    // The lifeline tells after each await whether this controller has been destroyed. The session
    // tells whether the sign-in this load began under has ended.
    const async::Lifeline life(this);
    const SignInSession session;
    // The flags are captured here, before they are all set to true below. So an ended sign-in puts
    // back the values from before this load.
    const auto endedSignIn = [this, &session, was = loadFlagsNow(*this)] { endLoadOfEndedSignIn(*this, session, was); };
    isLoadingData.set(true);
    isLoadingStaff.set(true);
    isLoadingBusiness.set(true);
    isLoadingRecords.set(true);
    // Each load clears the side-menu selection and moves every date back to today.
    selectedSideKey.set(QString());
    _resetDates();

    bool staffLoaded = false;
    try {
        const TokenClaims claims = AuthHelper::decodeToken();
        Json body = Json::object();
        body["useModel"] = "AdminStaff";
        // A token without an id asks for _id null rather than leaving the key out.
        body["useWhere"] = {{"_id", claims.id ? Json(*claims.id) : Json(nullptr)}};
        const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(QStringLiteral("common/getOne"),
                                                                             HttpVerb::Post, std::move(body));
        if (life.gone())
            co_return false;
        if (session.hasEnded()) {
            endedSignIn();
            co_return false;
        }
        // isLoadingStaff drops only here, on success. After any caught failure it stays true, so
        // isLoadingData stays true and the result below is false.
        staffInfo = apiSingleJsonHelper(models::single_staff_info::singleStaffInfoFromJson, *reply);
        isLoadingStaff.set(false);
        staffLoaded = true;
    } catch (const TokenError &) {
        // Without readable claims there is nobody to load; the sign-in page follows.
    } catch (const ApiError &) {
        // The server client's failure road has shown and reported it.
    } catch (const std::exception &error) {
        services::CrashReporter::instance().captureException(error, QStringLiteral("fetch_init_data"));
    }
    // The catch branches above do not look at the lifeline, so destruction during the request is
    // checked here.
    if (life.gone())
        co_return false;

    bool menuPrepared = false;
    if (staffLoaded) {
        // Started in this order and awaited together; each writes only its own members.
        auto menu = [](GlobalController *self) -> QCoro::Task<bool> {
            try {
                co_await self->prepareMenu();
                co_return true;
            } catch (const std::exception &error) {
                services::CrashReporter::instance().captureException(error, QStringLiteral("fetch_init_data"));
                co_return false;
            }
        }(this);
        // All three tasks are started before the first co_await, so their requests are in flight
        // at once. The awaits only fix the order in which they are collected.
        auto records = fetchRecords();
        auto business = fetchBusinessDetails(QStringLiteral("init"));
        menuPrepared = co_await menu;
        co_await records;
        co_await business;
        if (life.gone())
            co_return false;
        if (session.hasEnded()) {
            endedSignIn();
            co_return false;
        }
    }

    isLoadingComplete();
    // Success needs the menu prepared and all three parts loaded. Example: a failed records
    // request puts isLoadingRecords back to the true it was set to above, so isLoadingData stays
    // true and loaded is false.
    const bool loaded = menuPrepared && !isLoadingData.get();
    // A failed load clears syncDate, which otherwise holds the today set by _resetDates.
    if (!loaded)
        syncDate.set(QString());
    co_return loaded;
}

QCoro::Task<> GlobalController::fetchRecords()
{
    const async::Lifeline life(this);
    const SignInSession session;
    // A refill after a save that fails leaves the lists as they were, and so the flag.
    const bool wasLoading = isLoadingRecords.get();
    isLoadingRecords.set(true);
    try {
        const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(QStringLiteral("common/getMultipleAll"),
                                                                             HttpVerb::Post, masterListsBody());
        if (life.gone())
            co_return;
        if (session.hasEnded()) {
            // Only this load's own flag is restored.
            endLoadOfEndedSignIn(*this, session, {{&isLoadingRecords, wasLoading}});
            co_return;
        }
        // _updateRecordLists parses all four replies before assigning any of them. A missing or
        // malformed sub-reply therefore throws into the catch with every list unchanged.
        _updateRecordLists(replyData(reply->root()));
        isLoadingRecords.set(false);
    } catch (const std::exception &error) {
        if (life.gone())
            co_return;
        // The failure is reported with a section tag and the flag returns to its earlier value.
        // isLoadingComplete still runs after the catch.
        reportLoadFailure(error, {{QStringLiteral("section"), QStringLiteral("fetch_records")}});
        isLoadingRecords.set(wasLoading);
    }
    isLoadingComplete();
}

QCoro::Task<> GlobalController::fetchBusinessDetails(QString callType)
{
    const async::Lifeline life(this);
    const SignInSession session;
    // A reload on the home page that fails keeps the record it had, and so the flag.
    const bool wasLoading = isLoadingBusiness.get();
    isLoadingBusiness.set(true);
    try {
        Json body = Json::object();
        body["useModel"] = "BusinessInfo";
        body["useWhere"] = {{"status", 1}};
        body["useMessage"] = "Business Info";
        const ApiReply reply = co_await BasicApiProvider::instance().jsonApi(QStringLiteral("common/getOne"),
                                                                             HttpVerb::Post, std::move(body));
        if (life.gone())
            co_return;
        if (session.hasEnded()) {
            endLoadOfEndedSignIn(*this, session, {{&isLoadingBusiness, wasLoading}});
            co_return;
        }
        businessInfo = apiSingleJsonHelper(models::business_info::businessInfoFromJson, *reply);
        // Only a "home" call checks the version. That is another await, so the lifeline and the
        // session are checked again after it.
        if (callType == u"home") {
            co_await checkMyVersion();
            if (life.gone())
                co_return;
            if (session.hasEnded()) {
                endLoadOfEndedSignIn(*this, session, {{&isLoadingBusiness, wasLoading}});
                co_return;
            }
        }
        // The balance comes from the record's smsLimit. isLoadingBusiness drops only after any
        // version check has finished.
        whatsAppBalance.set(businessInfo->smsLimit());
        isLoadingBusiness.set(false);
    } catch (const std::exception &error) {
        if (life.gone())
            co_return;
        Json context = Json::object();
        // The call type goes into a context keyed by section, not into the tags.
        context["fetch_business_details"] = {{"section", "fetch_business_details"}, {"call_type", callType}};
        reportLoadFailure(error, {}, std::move(context));
        isLoadingBusiness.set(wasLoading);
    }
    isLoadingComplete();
}

void GlobalController::isLoadingComplete()
{
    // isLoadingData is true while any of the three parts is still loading.
    isLoadingData.set(isLoadingStaff.get() || isLoadingBusiness.get() || isLoadingRecords.get());
}

void GlobalController::_resetDates()
{
    const QString today = myTodayDate();
    syncDate.set(today);
    selectedAttendanceDate.set(today);
    fromDate.set(today);
    toDate.set(today);
}

void GlobalController::moveOnToDay(const QString &previous, const QString &today)
{
    // Only a date still on the previous day follows to the new one; a date the user picked stays.
    // Example: if fromDate is the previous day but toDate is not, the range stays as it is.
    if (selectedAttendanceDate.get() == previous)
        selectedAttendanceDate.set(today);
    // A range counts as the user's own as soon as either end differs from the old day.
    if (fromDate.get() == previous && toDate.get() == previous) {
        fromDate.set(today);
        toDate.set(today);
    }
}

void GlobalController::_updateRecordLists(simdjson::dom::element replies)
{
    simdjson::dom::array list;
    // The reply data must be an array; anything else throws JsonError before any list changes.
    if (replies.get_array().get(list) != simdjson::SUCCESS)
        throw JsonError(R"(reply: key "data": not a list of replies)");
    auto methods = apiJsonHelper(models::payment_methods::paymentMethodsFromJson, subReply(list, 0));
    auto goals = apiJsonHelper(models::purpose::purposeFromJson, subReply(list, 1));
    auto packages = apiJsonHelper(models::gym_packages::gymPackagesFromJson, subReply(list, 2));
    auto plans = apiJsonHelper(models::exercise_plan::exercisePlanFromJson, subReply(list, 3));
    paymentMethods = std::move(methods);
    purposes = std::move(goals);
    gymPackages = std::move(packages);
    // The package menus are built right after gymPackages is assigned, because they read that
    // member.
    _updateGymPackageDropdowns();
    exercisePlans = std::move(plans);
}

void GlobalController::_updateGymPackageDropdowns()
{
    QList<SearchableDropDown> searchItems;
    // The menu starts with an entry that has an empty id and the label "All". After it come the
    // packages in reply order, each labelled as its name, " | ", then its duration text.
    QList<DropDownItem> menuItems{{QStringLiteral(""), QStringLiteral("All")}};
    searchItems.reserve(gymPackages.size());
    for (const auto &package : gymPackages) {
        searchItems.append(packageSearchItem(package));
        menuItems.append({package.id(), package.packageName() + QStringLiteral(" | ") + packageDurationText(package)});
    }
    // Both lists are replaced whole, so their observers see the new packages at once.
    packageSearchItems.replace(std::move(searchItems));
    packageMenuItems.replace(std::move(menuItems));
}

}  // namespace ferrowin
