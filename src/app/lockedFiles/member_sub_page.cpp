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

    const auto reply = co_await tryJsonApi(isNew ? QStringLiteral("common/insertOne") : QStringLiteral("common/updateOne"),
                                           isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body));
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
