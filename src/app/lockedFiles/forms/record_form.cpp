/*
 * Opens the record forms of the list screens and sends their saves to the server, as an insert or
 * as an update. A list opens a form through openTabRecordForm: it checks the rights in
 * RecordRights, stores the edited id in the controller's formEditReference, fills the form page's
 * arguments and navigates. The page's save button runs innerPageValidation; the controller's save
 * then reads the form values and goes through saveRecordForm, saveRecord or saveRecordBody to
 * saveTabBody and sendSave. The shared FormState supplies the form and carries isSubmitting, which
 * is set while a save runs and cleared at its end.
 */
#include "app/lockedFiles/forms/record_form.h"

#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/stores/storage_helper.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin {
namespace {

// The shared form state a save works on, looked up once as the save begins and handed
// along the save's steps. It is held weakly: the application state outlives every save,
// but may have been replaced while the request ran, and the save then ends on the one
// registered by then.
class SaveFormState {
public:
    // dynamic_cast gives a QObject to watch. When the looked-up state is null or is not a QObject,
    // held() always returns null and atEnd() looks the state up again.
    SaveFormState() : m_state(state::Registry::instance().find<FormState>()), m_object(dynamic_cast<QObject *>(m_state))
    {}

    // The state looked up at the start, while it lives.
    FormState *held() const { return m_object ? m_state : nullptr; }
    // The state to end the save on.
    FormState *atEnd() const { return m_object ? m_state : state::Registry::instance().find<FormState>(); }

private:
    FormState *m_state;
    QPointer<QObject> m_object;
};

std::optional<nlohmann::ordered_json> formValuesOf(const FormState *shared)
{
    // A null state, or a form that is not built yet, gives no values.
    forms::Form *form = shared ? shared->formKey.currentForm() : nullptr;
    if (!form)
        return std::nullopt;
    return form->values().toJson();
}

QCoro::Task<bool> sendSave(SaveFormState shared, const QObject *owner, RecordSave save);
QCoro::Task<bool> saveTabBody(SaveFormState shared, TabbedListController &controller, const QObject *owner, int tab,
                              QString listRoute, nlohmann::ordered_json body, QString insertEndpoint);

}  // namespace

bool openRecordForm(ListFormContract &controller, FormMode formMode, const QString &editReference,
                    const QString &formPageRoute, const FormPageArguments &arguments)
{
    const RecordRights *rights = state::Registry::instance().find<RecordRights>();
    const bool editing = formMode == FormMode::Edit;
    // When no RecordRights is registered, both modes are refused; an edit needs the edit right and
    // a new record needs the add right.
    if (!rights || !(editing ? rights->isEditAllowed() : rights->isAddAllowed()))
        return false;
    // Only an edit stores the id; a new form keeps whatever formEditReference already holds.
    if (editing)
        controller.formEditReference.set(editReference);
    // Without a navigator nothing opens, yet the call still reports true.
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(formPageRoute, arguments.toArguments());
    return true;
}

FormPageArguments tabFormArguments(const TabbedListController &controller, int tab, const QString &listRoute,
                                   FormMode formMode)
{
    FormPageArguments arguments;
    // For example, listRoute "/staff" with tab 1 gives "/staff?tab=1", the route the page returns
    // to.
    arguments.callBack = listRoute + QStringLiteral("?tab=") + QString::number(tab);
    // The tab's fetch body must hold text under "useMessage"; at() throws when the key is missing.
    arguments.formTitle = controller.tabs.at(tab).fetchBody.at("useMessage").get<QString>();
    arguments.formMode = formMode;
    return arguments;
}

FormAction tabSaveTrigger(ListFormContract &controller, const QObject *owner, int tab)
{
    // The trigger does nothing once owner is destroyed. The controller is held by reference and
    // must outlive the form page.
    const QPointer<const QObject> alive(owner);
    return [alive, &controller, tab] {
        if (alive)
            innerPageValidation(controller, tab);
    };
}

bool openTabRecordForm(TabbedListController &controller, const QObject *owner, int tab, FormMode formMode,
                       const QString &editReference, const QString &formPageRoute, FormPageArguments arguments,
                       const QString &storedPicture, bool deletable)
{
    arguments.saveButtonTrigger = tabSaveTrigger(controller, owner, tab);
    arguments.showDelete = deletable;
    arguments.fetchTab = controller.tabs.at(tab).fetchBody;
    arguments.formEditReference = editReference;
    // Rights are checked first, so a refused open changes none of the picture state below.
    if (!openRecordForm(controller, formMode, editReference, formPageRoute, arguments))
        return false;
    // Only an edit with a stored picture preselects it: tab 0 fills firstImageName and any other
    // tab fills secondImageName.
    if (formMode == FormMode::Edit && !isEmptyText(storedPicture)) {
        (tab == 0 ? controller.firstImageName : controller.secondImageName) = storedPicture;
        controller.isFileSelected.set(true);
    }
    return true;
}

bool openFirstTabRecordForm(TabbedListController &controller, const QObject *owner, FormMode formMode,
                            const QString &editReference, const QString &formPageRoute, FormPageArguments arguments,
                            const QString &storedPicture)
{
    return openTabRecordForm(controller, owner, 0, formMode, editReference, formPageRoute, std::move(arguments),
                             storedPicture);
}

std::optional<nlohmann::ordered_json> formValues()
{
    return formValuesOf(state::Registry::instance().find<FormState>());
}

std::optional<nlohmann::ordered_json> submittedFormValues()
{
    FormState *shared = state::Registry::instance().find<FormState>();
    std::optional<nlohmann::ordered_json> values = formValuesOf(shared);
    // Clears the busy flag when there is nothing to send, so the save button does not stay busy.
    if (!values && shared)
        shared->isSubmitting.set(false);
    return values;
}

std::optional<nlohmann::ordered_json> pictureAndFormValues(const QString &pictureName)
{
    const std::optional<nlohmann::ordered_json> values = submittedFormValues();
    if (!values)
        return std::nullopt;
    // profileImage goes in first, so a form field of the same name overwrites it. Otherwise
    // ordered_json keeps profileImage as the first key.
    nlohmann::ordered_json useData = nlohmann::ordered_json::object();
    useData["profileImage"] = pictureName;
    for (auto it = values->begin(); it != values->end(); ++it)
        useData[it.key()] = it.value();
    return useData;
}

void endSubmitting()
{
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->isSubmitting.set(false);
}

nlohmann::ordered_json recordSaveBody(nlohmann::ordered_json fetchBody, nlohmann::ordered_json useData,
                                      const QString &editReference)
{
    fetchBody["useData"] = std::move(useData);
    // Only the exact text "0" makes an insert. Any other reference adds useUpdateWhere: "abc", for
    // example, adds "useUpdateWhere":"abc".
    if (editReference != QStringLiteral("0"))
        fetchBody["useUpdateWhere"] = editReference;
    return fetchBody;
}

namespace {

QCoro::Task<bool> saveTabRecord(SaveFormState shared, TabbedListController &controller, const QObject *owner, int tab,
                                QString listRoute, nlohmann::ordered_json useData, QString insertEndpoint)
{
    // An unknown tab ends the save as failed before anything is sent.
    const auto members = controller.tab(tab);
    if (!members)
        co_return false;
    // formEditReference is read here, at save time, not when the form opened.
    co_return co_await saveTabBody(
        shared, controller, owner, tab, std::move(listRoute),
        recordSaveBody(members->fetchBody, std::move(useData), controller.formEditReference.get()),
        std::move(insertEndpoint));
}

}  // namespace

QCoro::Task<bool> saveRecord(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json useData, QString insertEndpoint)
{
    // The FormState is looked up here, at the start of the save.
    return saveTabRecord(SaveFormState(), controller, owner, tab, std::move(listRoute), std::move(useData),
                         std::move(insertEndpoint));
}

SaveOrigin::SaveOrigin() : SaveOrigin(state::Registry::instance().find<FormState>()) {}

SaveOrigin::SaveOrigin(const FormState *shared)
{
    if (shared)
        m_form = shared->formKey.currentForm();
}

bool SaveOrigin::userIsStillThere() const
{
    return m_form && m_form->isVisible();
}

std::function<void(const QString &)> logSaveFailure(QString note)
{
    // The reason text is dropped: only the fixed note goes to the reported-failure log.
    return [note = std::move(note)](const QString &) { qCWarning(services::reportedFailureLog).noquote() << note; };
}

QCoro::Task<bool> sendRecordSave(const QObject *owner, RecordSave save)
{
    return sendSave(SaveFormState(), owner, std::move(save));
}

namespace {

QCoro::Task<bool> sendSave(SaveFormState shared, const QObject *owner, RecordSave save)
{
    // The lifeline watches owner; the steps that touch the owner's screen run only while it lives.
    const async::Lifeline lifeline(owner);
    const SaveOrigin origin(shared.held());
    // Set here as well, so saves not started by innerPageValidation also show as busy.
    if (FormState *state = shared.held())
        state->isSubmitting.set(true);

    // A failed save leaves the form as it is, with everything typed, to be put right and
    // saved again: the failure shows as a banner, no network page replaces the form.
    std::optional<ApiReply> reply;
    std::optional<SaveOutcome> unanswered;
    bool stillAtWork = false;
    QString failure;
    try {
        nlohmann::ordered_json body = save.body();
        std::optional<nlohmann::ordered_json> sent;
        // A copy of the body is kept only for a new record that can be looked up later; an update
        // is never looked up.
        if (save.isNew && save.lookup)
            sent = body;
        // The machine's own clock, not the program's timers: it is held against the stamps
        // of the server's clock.
        const QDateTime sentAt = QDateTime::currentDateTimeUtc();
        // A new record is posted to its insert endpoint, while an edit is put to common/updateOne.
        // With reloadOnFail off, the form stays in place on failure.
        const ApiResult result =
            co_await tryJsonApi(save.isNew ? save.insertEndpoint : QStringLiteral("common/updateOne"),
                                save.isNew ? HttpVerb::Post : HttpVerb::Put, std::move(body), {.reloadOnFail = false});
        if (result) {
            reply = *result;
        } else {
            failure = result.reason();
            const std::optional<ClientError> &client = result.failure().clientError();
            // A request that never left the machine stored nothing. A lost reply leaves it unknown
            // whether the insert was stored.
            if (save.isNew && client && client->neverArrived)
                unanswered = SaveOutcome::NotStored;
            else if (save.isNew && replyWasLost(result.failure()))
                unanswered = SaveOutcome::Unknown;
            // A request that ran out of time may still be at work on the server: a record
            // not found yet may be stored a moment later.
            stillAtWork = client && client->isNetworkIssue();
        }
        // The desk must not take a lost reply for a failure and send the record twice.
        if (unanswered == SaveOutcome::Unknown && sent) {
            UnansweredSave found = co_await findUnansweredSave(save.lookup(*sent), sentAt);
            // When the lookup finds nothing but the request may still be at work on the server,
            // the outcome stays Unknown rather than NotStored.
            unanswered = found.outcome == SaveOutcome::NotStored && stillAtWork ? SaveOutcome::Unknown : found.outcome;
            // A record found by the lookup turns the failure into a success, and its reply stands
            // in for the lost one.
            if (found.outcome == SaveOutcome::Stored) {
                reply = std::move(found.reply);
                failure.clear();
            }
        }
        // A reply can arrive and still be refused by save.unusable; the text it returns becomes
        // the failure.
        if (reply && failure.isEmpty() && save.unusable)
            failure = save.unusable(**reply);
    } catch (const std::exception &error) {
        // Any exception thrown from building the body onward ends the save as a failure carrying
        // its message.
        failure = QString::fromUtf8(error.what());
    }

    if (!failure.isEmpty()) {
        if (save.failed)
            save.failed(failure);
        // NotStored shows as an error banner and Unknown as a warning; a failure with no such
        // outcome shows no banner here.
        if (unanswered) {
            myMaterialBanner(saveOutcomeText(*unanswered),
                             *unanswered == SaveOutcome::NotStored ? BannerType::Error : BannerType::Warning);
            // On Unknown the owner may refresh its data to show whether the record arrived, but
            // only while the owner lives.
            if (*unanswered == SaveOutcome::Unknown && save.outcomeUnknown && !lifeline.gone())
                save.outcomeUnknown();
        }
    } else if (!lifeline.gone()) {
        // A success whose owner is gone shows nothing; only the busy flag is cleared below.
        if (save.beforeReturn)
            save.beforeReturn(**reply);
        // A late reply finds the user elsewhere: it tells them, and takes them nowhere.
        const bool returned = origin.userIsStillThere();
        if (returned)
            replaceRoute(save.returnRoute, save.returnArguments);
        myMaterialBanner(**reply);
        // afterReturn is told whether the route was replaced.
        if (save.afterReturn)
            save.afterReturn(**reply, returned);
    }
    // Cleared on the state current at the end, even when the owner is gone.
    if (FormState *state = shared.atEnd())
        state->isSubmitting.set(false);
    // Reports true for a stored record even when the owner is gone and nothing was shown.
    co_return failure.isEmpty();
}

QCoro::Task<bool> saveTabBody(SaveFormState shared, TabbedListController &controller, const QObject *owner, int tab,
                              QString listRoute, nlohmann::ordered_json body, QString insertEndpoint)
{
    // A save needs a FormState at its start and a known tab; without either, nothing is sent.
    if (!shared.held() || !controller.tab(tab))
        co_return false;
    RecordSave save;
    // "0" means an insert; the reference is read at save time.
    save.isNew = controller.formEditReference.get() == QStringLiteral("0");
    save.insertEndpoint = std::move(insertEndpoint);
    // The mutable lambda moves the body out, so body() yields it only once, and sendSave calls it
    // once.
    save.body = [body = std::move(body)]() mutable { return std::move(body); };
    save.returnRoute = std::move(listRoute);
    save.returnArguments = {{QStringLiteral("tab"), tab}};
    save.failed = logSaveFailure(QStringLiteral("Saving the form failed"));
    // Refetches the tab's list so that it shows whether the record arrived; the controller is held
    // by reference.
    save.outcomeUnknown = [&controller, tab] { resetThenFetchNewData(controller, tab); };
    co_return co_await sendSave(std::move(shared), owner, std::move(save));
}

}  // namespace

QCoro::Task<bool> saveRecordBody(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                                 nlohmann::ordered_json body, QString insertEndpoint)
{
    // Unlike saveRecord, which wraps useData in the tab's fetch body, this takes a body that is
    // already the full request.
    return saveTabBody(SaveFormState(), controller, owner, tab, std::move(listRoute), std::move(body),
                       std::move(insertEndpoint));
}

QCoro::Task<> saveRecordForm(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json extraFields, QString insertEndpoint)
{
    const SaveFormState shared;
    // The same state serves both for reading the values and for the save.
    std::optional<nlohmann::ordered_json> useData = formValuesOf(shared.held());
    if (!useData)
        co_return;
    // Extra fields overwrite form values of the same key.
    for (auto it = extraFields.begin(); it != extraFields.end(); ++it)
        (*useData)[it.key()] = it.value();
    co_await saveTabRecord(shared, controller, owner, tab, std::move(listRoute), std::move(*useData),
                           std::move(insertEndpoint));
}

}  // namespace ferrowin
