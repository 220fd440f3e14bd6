/*
 * Controls a member sub-page. readMemberPage reads the member and the way back from the route's
 * arguments; when they are missing it sends the app home and sets nothing. Once it succeeds, it
 * fills in the tab-1 title and request that the list fetch, form opening and saving depend on.
 * pageArguments is what the form and print pages carry so they can reopen this page.
 * sendMemberRecord picks insert or update by formEditReference, replaces the route on success, and
 * always clears isSubmitting at the end.
 */
#include "app/lockedFiles/member_sub_page.h"

#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/print_arguments.h"
#include "app/lockedFiles/record_form.h"
#include "app/lockedFiles/shared_state.h"
#include "app/routes/app_routes.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDebug>

namespace ferrowin {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;

namespace {

// The list that opened a member sub-page, from its optional "rootController" argument:
// the controller, and a guard that empties when it goes. Nothing is set without it.
void readRootController(const QVariantMap &arguments, MemberListController *&controller, QPointer<QObject> &alive)
{
    // A missing argument gives an invalid QVariant, which cannot convert, so nothing is set.
    const QVariant root = arguments.value(QStringLiteral("rootController"));
    if (root.canConvert<MemberListController *>()) {
        controller = root.value<MemberListController *>();
        // If the controller is not a QObject the guard stays null, and rootController() then
        // returns nothing.
        alive = dynamic_cast<QObject *>(controller);
    }
}

// The member's record for a document request (the print page's "parentCallback"): every
// key except the secrets (the password), which no document needs and which must not
// travel with one.
Json memberWithoutSecrets(const MemberInfo &member)
{
    // The JSON form of the member, with each key whose field row has describe unset removed.
    Json written = member.toJson();
    // The field table marks a secret by leaving it out of the log form.
    for (const models::kit::FieldRow &row : member.fieldTable()) {
        if (!row.describe)
            written.erase(std::string(row.key));
    }
    return written;
}

}  // namespace

std::optional<MemberInfo> memberFromArgument(const QVariant &value)
{
    // Two forms are accepted: the record itself, or its JSON. Any other type gives nothing, and so
    // does JSON that fails with a RecordError (which is logged). Other exceptions pass through.
    if (value.metaType() == QMetaType::fromType<MemberInfo>())
        return value.value<MemberInfo>();
    if (value.metaType() != QMetaType::fromType<Json>())
        return std::nullopt;
    try {
        return MemberInfo::fromJson(value.value<Json>());
    } catch (const models::RecordError &error) {
        qCWarning(services::reportedFailureLog).noquote() << "The member handed to a member page:" << error.what();
        return std::nullopt;
    }
}

nlohmann::ordered_json memberPageFetchTab(const char *model, nlohmann::ordered_json sort, int pageSize,
                                          const QString &title)
{
    // useWhere starts empty; fetchDataTab1 supplies the member filter for each page. ordered_json
    // keeps the keys in the order they are written.
    nlohmann::ordered_json fetchTab = nlohmann::ordered_json::object();
    fetchTab["useModel"] = model;
    fetchTab["useWhere"] = nlohmann::ordered_json::object();
    fetchTab["useSort"] = std::move(sort);
    fetchTab["useLimit"] = pageSize;
    fetchTab["useMessage"] = title.toStdString();
    return fetchTab;
}

void endSubmitting()
{
    // Does nothing when no FormState is registered.
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->isSubmitting.set(false);
}

// callBack starts as the bare route and gains the parentBase prefix in readMemberPage.
MemberSubPageController::MemberSubPageController(QString route, QObject *parent)
    : state::Controller(parent), callBack(route), m_route(std::move(route))
{
}

MemberListController *MemberSubPageController::rootController() const
{
    // The QPointer empties when the list is destroyed, so a dead controller is never returned.
    return m_rootAlive ? m_rootController : nullptr;
}

bool MemberSubPageController::readMemberPage(const QString &titleEnding, ListDecoder decoder, const char *model,
                                             Json sort, int pageSize)
{
    // A missing or unreadable member returns false before any field is touched, so the controller
    // keeps its earlier values.
    const std::optional<MemberPageArguments> given = MemberPageArguments::read(arguments());
    const std::optional<MemberInfo> member = given ? memberFromArgument(given->useProfileData) : std::nullopt;
    if (!member) {
        backToHome();
        return false;
    }
    parentBase = given->parentBase;
    parentTab = given->parentTab;
    // For example, a parentBase of "/a" and a route of "/b" give a callBack of "/a/b".
    callBack = parentBase + m_route;
    readRootController(arguments(), m_rootController, m_rootAlive);
    useProfileData = member;

    const QString title = member->memberName() + titleEnding;
    tab1Title.set(title);
    tab1DataModel = std::move(decoder);
    fetchTab1 = memberPageFetchTab(model, std::move(sort), pageSize, title);
    m_pageSize = pageSize;
    return true;
}

nav::RouteArguments MemberSubPageController::pageArguments() const
{
    // The member travels as JSON, a form that memberFromArgument accepts, or as a null QVariant
    // when there is no member.
    return MemberPageArguments{parentBase, parentTab,
                               useProfileData ? QVariant::fromValue(useProfileData->toJson()) : QVariant()}
        .toArguments();
}

// The parent base gets no member back.
void MemberSubPageController::goBack() { returnToParentBase(MemberPageArguments{parentBase, parentTab, {}}); }

QCoro::Task<> MemberSubPageController::fetchDataTab1()
{
    // Nothing is fetched when no more data is expected or when no member is set.
    if (!tab1MoreData.get() || !useProfileData)
        co_return;
    // The list's own conditions, narrowed to this member's records with status 1.
    Json conditions = listConditions();
    conditions.push_back({{"memberId", useProfileData->id().toStdString()}});
    conditions.push_back({{"status", 1}});
    co_await fetchBodyData(*this, 0, listPageBody(fetchTab1, std::move(conditions), m_pageSize, tab1UsePage.get()));
}

bool MemberSubPageController::openMemberForm(FormMode formMode, const QString &editReference,
                                             FormCellsBuilder formFields, const QString &storedPicture)
{
    FormPageArguments arguments;
    arguments.parentCallback = pageArguments();
    arguments.callBack = callBack;
    // The title is the useMessage that memberPageFetchTab stored, which is the page title; it is
    // empty when that key is absent.
    arguments.formTitle = QString::fromStdString(fetchTab1.value("useMessage", std::string()));
    arguments.formMode = formMode;
    arguments.formFields = std::move(formFields);
    return openFirstTabRecordForm(*this, this, formMode, editReference, parentBase + Routes::COMMON_AREA,
                                  std::move(arguments), storedPicture);
}

void MemberSubPageController::openPrintPage(const char *selectedType, const Json &details) const
{
    // Without a member no print page opens.
    if (!useProfileData)
        return;
    const MemberInfo &member = *useProfileData;
    Json document = Json::object();
    document["parentCallback"] = {{"parentBase", parentBase.toStdString()},
                                  {"parentTab", parentTab},
                                  {"useProfileData", memberWithoutSecrets(member)}};
    document["callBack"] = callBack.toStdString();
    document["selectedId"] = member.id().toStdString();
    document["selectedType"] = selectedType;
    // Keys in details overwrite any keys of the same name set above, such as selectedType.
    for (auto it = details.begin(); it != details.end(); ++it)
        document[it.key()] = it.value();
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + Routes::PRINT, printPageArguments(document));
}

Json MemberSubPageController::recordBody(Json useData) const
{
    // The body is a copy of the whole list request (model, sort, limit and message) with the data
    // added. A reference of "0" means a new record and adds no useUpdateWhere; for example, a
    // reference of "17" adds useUpdateWhere "17".
    Json body = fetchTab1;
    body["useData"] = std::move(useData);
    const QString reference = formEditReference.get();
    if (reference != QStringLiteral("0"))
        body["useUpdateWhere"] = reference.toStdString();
    return body;
}

void MemberSubPageController::reloadRootList() const
{
    // The list is reloaded only if it still exists.
    if (MemberListController *root = rootController())
        root->initPageData();
}

QCoro::Task<> MemberSubPageController::saveMemberRecord(Json useData)
{
    // The body is built now, from formEditReference as it stands at this call.
    return sendMemberRecord(recordBody(std::move(useData)), QStringLiteral("common/insertOne"),
                            QStringLiteral("Saving the member's record failed"));
}

QCoro::Task<> MemberSubPageController::sendMemberRecord(Json body, QString insertEndpoint, QString failureNote,
                                                        std::function<void(const JsonReply &)> onSaved)
{
    const async::Lifeline lifeline(this);
    const SaveOrigin origin;
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->isSubmitting.set(true);
    // The reference is read again here to choose the endpoint and method; recordBody chose
    // useUpdateWhere by the same test.
    const bool isNew = formEditReference.get() == QStringLiteral("0");
    // A failed save leaves the form with everything typed (a banner tells why).
    const auto reply = co_await tryJsonApi(isNew ? insertEndpoint : QStringLiteral("common/updateOne"),
                                           isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body),
                                           false);
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << failureNote;
    // Nothing more happens on screen once the controller has gone, though the busy flag below is
    // still cleared.
    if (reply && !lifeline.gone()) {
        // onSaved sees the reply before the route is replaced.
        if (onSaved)
            onSaved(**reply);
        // The route is replaced only when origin.userIsStillThere() holds, while the reply's
        // banner is shown either way.
        if (origin.userIsStillThere())
            replaceRoute(callBack, pageArguments());
        myMaterialBanner(**reply);
    }
    // Looked up again: the application state may have been replaced while the request ran.
    endSubmitting();
}

}  // namespace ferrowin
