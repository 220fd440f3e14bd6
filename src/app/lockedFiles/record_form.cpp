/*
 * Opens a list's record form after a rights check, and saves a tab's form to the server.
 * openRecordForm reads RecordRights from the registry and stores the edit reference on the
 * controller before it pushes the form route, so the form page can find the reference.
 * saveRecordForm merges the current form's values with extraFields and wraps them in a copy of the
 * tab's request body. It inserts when formEditReference is "0" and updates otherwise, and
 * isSubmitting brackets the request.
 */
#include "app/lockedFiles/record_form.h"

#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/shared_state.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDebug>

namespace ferrowin {

bool openRecordForm(ListFormContract &controller, FormMode formMode, const QString &editReference,
                    const QString &formPageRoute, const FormPageArguments &arguments)
{
    const RecordRights *rights = state::Registry::instance().find<RecordRights>();
    const bool editing = formMode == FormMode::Edit;
    // When no rights are registered, the form is treated as refused and never opens.
    if (!rights || !(editing ? rights->isEditAllowed() : rights->isAddAllowed()))
        return false;
    if (editing)
        controller.formEditReference.set(editReference);
    // Without a navigator nothing opens, yet the call still answers true.
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(formPageRoute, arguments.toArguments());
    return true;
}

QCoro::Task<> saveRecordForm(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json extraFields, QString insertEndpoint)
{
    FormState *shared = state::Registry::instance().find<FormState>();
    const auto members = controller.tab(tab);
    forms::Form *form = shared ? shared->formKey.currentForm() : nullptr;
    // Any missing piece ends the save before isSubmitting is touched, so nothing is left set.
    if (!shared || !members || !form)
        co_return;
    const async::Lifeline lifeline(owner);

    nlohmann::ordered_json useData = form->values().toJson();
    // A key present in both keeps the extraFields value, because it is assigned after the form's.
    for (auto it = extraFields.begin(); it != extraFields.end(); ++it)
        useData[it.key()] = it.value();
    nlohmann::ordered_json body = members->fetchBody;
    body["useData"] = std::move(useData);
    const QString reference = controller.formEditReference.get();
    const bool isNew = reference == QStringLiteral("0");
    if (!isNew)
        body["useUpdateWhere"] = reference.toStdString();
    shared->isSubmitting.set(true);

    const auto reply = co_await tryJsonApi(isNew ? insertEndpoint : QStringLiteral("common/updateOne"),
                                           isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body));
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << "Saving the form failed";
    // After a failure the form page stays. After a success it is replaced only while owner still
    // exists.
    if (reply && !lifeline.gone()) {
        replaceRoute(listRoute, {{QStringLiteral("tab"), tab}});
        myMaterialBanner(**reply);
    }
    // Looked up again: the application state outlives every save, but may have been
    // replaced while the request ran.
    if ((shared = state::Registry::instance().find<FormState>()))
        shared->isSubmitting.set(false);
}

}  // namespace ferrowin
