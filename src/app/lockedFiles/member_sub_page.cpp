#include "app/lockedFiles/member_sub_page.h"

#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/shared_state.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDebug>

namespace ferrowin {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;

std::optional<MemberInfo> memberFromArgument(const QVariant &value)
{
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
    nlohmann::ordered_json fetchTab = nlohmann::ordered_json::object();
    fetchTab["useModel"] = model;
    fetchTab["useWhere"] = nlohmann::ordered_json::object();
    fetchTab["useSort"] = std::move(sort);
    fetchTab["useLimit"] = pageSize;
    fetchTab["useMessage"] = title.toStdString();
    return fetchTab;
}

nlohmann::ordered_json memberPageListBody(const nlohmann::ordered_json &fetchTab, const QString &memberId,
                                          int pageSize, int page)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["useModel"] = fetchTab.at("useModel");
    body["useSort"] = fetchTab.at("useSort");
    body["useMessage"] = fetchTab.at("useMessage");
    body["useWhere"] = {{"$and", nlohmann::ordered_json::array({{{"memberId", memberId.toStdString()}}, {{"status", 1}}})}};
    body["useLimit"] = pageSize;
    body["usePage"] = page;
    return body;
}

FormPageArguments memberPageFormArguments(QVariantMap pageArguments, QString callBack,
                                          const nlohmann::ordered_json &fetchTab, FormMode mode)
{
    FormPageArguments arguments;
    arguments.parentCallback = std::move(pageArguments);
    arguments.callBack = std::move(callBack);
    arguments.formTitle = QString::fromStdString(fetchTab.value("useMessage", std::string()));
    arguments.formMode = mode;
    return arguments;
}

void readRootController(const QVariantMap &arguments, MemberListController *&controller, QPointer<QObject> &alive)
{
    const QVariant root = arguments.value(QStringLiteral("rootController"));
    if (root.canConvert<MemberListController *>()) {
        controller = root.value<MemberListController *>();
        alive = dynamic_cast<QObject *>(controller);
    }
}

Json memberWithoutSecrets(const MemberInfo &member)
{
    Json written = member.toJson();
    // The field table marks a secret by leaving it out of the log form.
    for (const models::kit::FieldRow &row : member.fieldTable()) {
        if (!row.describe)
            written.erase(std::string(row.key));
    }
    return written;
}

void endSubmitting()
{
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->isSubmitting.set(false);
}

QCoro::Task<bool> saveMemberPageRecord(TabbedListController &controller, const QObject *owner, QString pageRoute,
                                       nav::RouteArguments pageArguments, Json useData)
{
    const async::Lifeline lifeline(owner);
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->isSubmitting.set(true);
    Json body = controller.fetchTab1;
    body["useData"] = std::move(useData);
    const QString reference = controller.formEditReference.get();
    const bool isNew = reference == QStringLiteral("0");
    if (!isNew)
        body["useUpdateWhere"] = reference.toStdString();

    // A failed save leaves the form with everything typed (a banner tells why).
    const auto reply = co_await tryJsonApi(isNew ? QStringLiteral("common/insertOne") : QStringLiteral("common/updateOne"),
                                           isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body),
                                           false);
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << "Saving the member's record failed";
    if (reply && !lifeline.gone()) {
        replaceRoute(pageRoute, pageArguments);
        myMaterialBanner(**reply);
    }
    // Looked up again: the application state may have been replaced while the request ran.
    endSubmitting();
    co_return reply.has_value();
}

}  // namespace ferrowin
