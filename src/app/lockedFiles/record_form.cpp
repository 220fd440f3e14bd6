#include "app/lockedFiles/record_form.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin {

bool openRecordForm(ListFormContract &controller, const QString &formMode, const QString &editReference,
                    const QString &formPageRoute, const FormPageArguments &arguments)
{
    GlobalController *global = GlobalController::find();
    const bool editing = formMode == kEditFormMode;
    if (!global || !(editing ? global->isEditAllowed() : global->isAddAllowed()))
        return false;
    if (editing)
        controller.formEditReference.set(editReference);
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(formPageRoute, arguments.toArguments());
    return true;
}

QCoro::Task<> saveRecordForm(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json extraFields, QString insertEndpoint)
{
    const QPointer<GlobalController> global = GlobalController::find();
    const auto members = controller.tab(tab);
    forms::Form *form = global ? global->formKey.currentForm() : nullptr;
    if (!global || !members || !form)
        co_return;
    const async::Lifeline lifeline(owner);

    nlohmann::ordered_json useData = form->values().toJson();
    for (auto it = extraFields.begin(); it != extraFields.end(); ++it)
        useData[it.key()] = it.value();
    nlohmann::ordered_json body = members->fetchBody;
    body["useData"] = std::move(useData);
    const QString reference = controller.formEditReference.get();
    const bool isNew = reference == QStringLiteral("0");
    if (!isNew)
        body["useUpdateWhere"] = reference.toStdString();
    global->isSubmitting.set(true);

    const auto reply = co_await tryJsonApi(isNew ? insertEndpoint : QStringLiteral("common/updateOne"),
                                           isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body));
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << "Saving the form failed";
    if (reply && !lifeline.gone()) {
        replaceRoute(listRoute, {{QStringLiteral("tab"), tab}});
        myMaterialBanner(**reply);
    }
    if (global)
        global->isSubmitting.set(false);
}

}  // namespace ferrowin
