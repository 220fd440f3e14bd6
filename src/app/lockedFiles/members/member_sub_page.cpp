/*
 * Implements the controller shared by member sub-pages. readMemberPage turns the route arguments
 * into the member, the return route and the tab-1 request, and fetchDataTab1 pages through that
 * member's records. The form, print and save helpers pass the page's own arguments onward so those
 * pages can come back here. Saves go through sendRecordSave. When a save's outcome is unknown, the
 * page refetches its rows and asks the list that opened it to reload. That list is reached only
 * through a QPointer guard, so a destroyed list is never called.
 */
#include "app/lockedFiles/members/member_sub_page.h"

#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/routes/app_routes.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"

#include <QDebug>

namespace ferrowin {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;

namespace {

// The list that opened a member sub-page, from its optional "rootController" argument:
// the controller, and a guard that empties when it goes. Nothing is set without it.
void readRootController(const QVariantMap &arguments, MemberListController *&controller, QPointer<QObject> &alive)
{
    const QVariant root = arguments.value(QStringLiteral("rootController"));
    // A missing argument fails canConvert and leaves both outputs untouched.
    if (root.canConvert<MemberListController *>()) {
        controller = root.value<MemberListController *>();
        // dynamic_cast yields null when the object is not a QObject, in which case the guard stays
        // empty and rootController() returns nullptr.
        alive = dynamic_cast<QObject *>(controller);
    }
}

// The member's record for a document request (the print page's "parentCallback"): every
// key except the secrets (the password), which no document needs and which must not
// travel with one.
Json memberWithoutSecrets(const MemberInfo &member)
{
    Json written = member.toJson();
    // The field table marks a secret by leaving it out of the log form.
    for (const models::kit::FieldRow &row : member.fieldTable()) {
        // Erasing a key the JSON lacks is a no-op in nlohmann::json, so a table row without a
        // matching key does no harm.
        if (!row.describe)
            written.erase(std::string(row.key));
    }
    return written;
}

}  // namespace

std::optional<MemberInfo> memberFromArgument(const QVariant &value)
{
    // A MemberInfo is returned as-is; JSON is parsed; any other type, such as a QVariantMap, gives
    // nothing without a warning.
    if (value.metaType() == QMetaType::fromType<MemberInfo>())
        return value.value<MemberInfo>();
    if (value.metaType() != QMetaType::fromType<Json>())
        return std::nullopt;
    // Only RecordError is caught and reported; the page then behaves as if no member was given.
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
    nlohmann::ordered_json fetchTab = nlohmann::ordered_json::object();
    fetchTab["useModel"] = model;
    // The filter starts empty; fetchDataTab1 supplies the conditions on each request.
    fetchTab["useWhere"] = nlohmann::ordered_json::object();
    fetchTab["useSort"] = std::move(sort);
    fetchTab["useLimit"] = pageSize;
    fetchTab["useMessage"] = title;
    return fetchTab;
}

MemberSubPageController::MemberSubPageController(QString route, QObject *parent)
    : state::Controller(parent), callBack(route), m_route(std::move(route))
{}

MemberListController *MemberSubPageController::rootController() const
{
    // The QPointer empties when the list object is destroyed, so the raw pointer is handed out
    // only while it lives.
    return m_rootAlive ? m_rootController : nullptr;
}

bool MemberSubPageController::readMemberPage(const QString &titleEnding, ListDecoder decoder, const char *model,
                                             Json sort, int pageSize)
{
    const std::optional<MemberPageArguments> given = MemberPageArguments::read(arguments());
    const std::optional<MemberInfo> member = given ? memberFromArgument(given->useProfileData) : std::nullopt;
    // Missing or malformed arguments, and a member that does not read, all end here on the home
    // page.
    if (!member) {
        backToHome();
        return false;
    }
    parentBase = given->parentBase;
    parentTab = given->parentTab;
    // For example, parentBase "/members" and route "/member-subscription" give
    // "/members/member-subscription".
    callBack = parentBase + m_route;
    readRootController(arguments(), m_rootController, m_rootAlive);
    useProfileData = member;

    const QString title = member->memberName() + titleEnding;
    tab1Title.set(title);
    tab1DataModel = std::move(decoder);
    // The title also becomes "useMessage", which openMemberForm reads back as the form's title.
    fetchTab1 = memberPageFetchTab(model, std::move(sort), pageSize, title);
    m_pageSize = pageSize;
    return true;
}

nav::RouteArguments MemberSubPageController::pageArguments() const
{
    // The member travels as JSON, which memberFromArgument accepts on the way back. Without a
    // member the value is an invalid QVariant, which MemberPageArguments::read rejects.
    return MemberPageArguments{parentBase, parentTab,
                               useProfileData ? QVariant::fromValue(useProfileData->toJson()) : QVariant()}
        .toArguments();
}

void MemberSubPageController::goBack()
{
    // The member is left empty because returnToParentBase uses only the base and the tab.
    returnToParentBase(MemberPageArguments{parentBase, parentTab, {}});
}

QCoro::Task<> MemberSubPageController::fetchDataTab1()
{
    // Stops once the tab reports no more data, or when no member was read.
    if (!tab1MoreData.get() || !useProfileData)
        co_return;
    Json conditions = listConditions();
    // The member filter and the status filter are appended after the page's own conditions.
    conditions.push_back({{"memberId", useProfileData->id()}});
    conditions.push_back({{"status", 1}});
    co_await fetchBodyData(*this, 0, listPageBody(fetchTab1, std::move(conditions), m_pageSize, tab1UsePage.get()));
}

bool MemberSubPageController::openMemberForm(FormMode formMode, const QString &editReference,
                                             FormCellsBuilder formFields, const QString &storedPicture)
{
    FormPageArguments arguments;
    // The form page gets this page's arguments so it can return here with the same member.
    arguments.parentCallback = pageArguments();
    arguments.callBack = callBack;
    arguments.formTitle = fetchTab1.value("useMessage", QString());
    arguments.formMode = formMode;
    arguments.formFields = std::move(formFields);
    // The form opens at the common area route under the same parentBase.
    return openFirstTabRecordForm(*this, this, formMode, editReference, parentBase + Routes::COMMON_AREA,
                                  std::move(arguments), storedPicture);
}

void MemberSubPageController::clearFirstPicture()
{
    ImageUploader::removeImage(*this, kFirstImageSlot);
}

void MemberSubPageController::openPictureMemberForm(FormMode formMode, const QString &editReference,
                                                    const QString &folder, const QString &storedPicture,
                                                    std::function<void(std::vector<ui::GridCell *> &)> moreCells)
{
    // The cell builder may run after this controller is gone; the guard makes it return no cells
    // then.
    const QPointer<MemberSubPageController> self(this);
    openMemberForm(
        formMode, editReference,
        [self, folder, moreCells = std::move(moreCells)] {
            std::vector<ui::GridCell *> cells;
            if (!self)
                return cells;
            // The picture slot always comes first; moreCells appends after it.
            cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, folder)));
            moreCells(cells);
            return cells;
        },
        storedPicture);
}

void MemberSubPageController::openPrintPage(const char *selectedType, const Json &details) const
{
    if (!useProfileData)
        return;
    const MemberInfo &member = *useProfileData;
    Json document = Json::object();
    document["parentCallback"] = {
        {"parentBase", parentBase}, {"parentTab", parentTab}, {"useProfileData", memberWithoutSecrets(member)}};
    document["callBack"] = callBack;
    document["selectedId"] = member.id();
    document["selectedType"] = selectedType;
    // Details are written after the fixed keys, so a detail named "selectedType" replaces the one
    // set above.
    for (auto it = details.begin(); it != details.end(); ++it)
        document[it.key()] = it.value();
    // With no navigator registered, nothing opens.
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + Routes::PRINT, printPageArguments(document));
}

Json MemberSubPageController::recordBody(Json useData) const
{
    return recordSaveBody(fetchTab1, std::move(useData), formEditReference.get());
}

void MemberSubPageController::reloadRootList() const
{
    if (MemberListController *root = rootController())
        root->initPageData();
}

QCoro::Task<> MemberSubPageController::saveMemberRecord(Json useData)
{
    return sendMemberRecord(recordBody(std::move(useData)), QStringLiteral("common/insertOne"),
                            QStringLiteral("Saving the member's record failed"));
}

QCoro::Task<> MemberSubPageController::sendMemberRecord(Json body, QString insertEndpoint, QString failureNote,
                                                        std::function<void(const JsonReply &)> onSaved,
                                                        std::function<StoredRecordLookup(const Json &)> lookup)
{
    RecordSave save;
    // A reference of "0" marks a new record.
    save.isNew = formEditReference.get() == QStringLiteral("0");
    save.insertEndpoint = std::move(insertEndpoint);
    // The body is moved into the closure and handed out by move, so it is not copied.
    save.body = [body = std::move(body)]() mutable { return std::move(body); };
    // The page opens afresh and loads again.
    save.returnRoute = callBack;
    save.returnArguments = pageArguments();
    save.failed = logSaveFailure(std::move(failureNote));
    save.beforeReturn = std::move(onSaved);
    save.lookup = std::move(lookup);
    // On an unknown outcome the rows are refetched from the start and the opening list reloads
    // too, since either may now show the record.
    save.outcomeUnknown = [this] {
        resetThenFetchNewData(*this, 0);
        reloadRootList();
    };
    co_await sendRecordSave(this, std::move(save));
}

}  // namespace ferrowin
