/*
 * Controls the generic form page. onReady reads FormPageArguments from the route and copies the
 * form's title, mode, fields, save trigger, delete options and return route into the controller.
 * It sends the user home when these are missing. The form key and the submitting flag live on
 * GlobalController, so code outside the page reaches them; onInit replaces the key. When the
 * arguments ask for it on desktop, the sidebar is hidden and its earlier state is restored in
 * onClose. deleteRecord confirms first, then sets the record's status to 0 through
 * common/updateOne, shows the reply, returns to the caller's route and runs afterDelete.
 */
#include "app/modules/commonArea/controllers/common_area_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/theme/app_responsive.h"
#include "platform/json/json_text.h"
#include "platform/services/dialogs.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace ferrowin::commonArea {

CommonAreaController::CommonAreaController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global)
{}

void CommonAreaController::onInit()
{
    // A fresh form for every opening: nothing of an earlier form reaches this one, and
    // the save helpers reach this one.
    global().formKey = forms::FormKey();
}

void CommonAreaController::onReady()
{
    // A page opened with no arguments has no form to show.
    if (arguments().isEmpty()) {
        backToHome();
        return;
    }
    pageArguments = arguments();
    // read returns nothing when the arguments do not describe a form.
    const std::optional<FormPageArguments> read = FormPageArguments::read(pageArguments);
    if (!read) {
        qWarning() << "The form page was opened without its form";
        backToHome();
        return;
    }
    // The menu is hidden only at desktop widths, even when the arguments ask for it.
    menuHidden.set(read->autoHideMenu && AppResponsiveWidget::isDesktop());
    if (menuHidden.get()) {
        // The earlier state is recorded before hiding, so onClose can put it back.
        m_sideBarShownBefore = global().isDesktopSideBarShown.get();
        global().isDesktopSideBarShown.set(false);
    }

    formTitle = read->formTitle;
    formMode = read->formMode;
    formFields = read->formFields;
    saveButtonTrigger = read->saveButtonTrigger;
    showDelete = read->showDelete;
    callBack = read->callBack;
    fetchTab = read->fetchTab;
    formEditReference = read->formEditReference;
    afterDelete = read->afterDelete;
    // An explicit parentCallback wins. Otherwise callBack is split into the route and its
    // arguments, and callBack keeps only the route.
    if (read->parentCallback) {
        parentCallback = *read->parentCallback;
    } else {
        TabCallback split = splitTabCallback(callBack);
        callBack = std::move(split.route);
        parentCallback = std::move(split.arguments);
    }
    // Edit mode gives "Edit " plus the title, and every other mode gives "New ", so "Member"
    // becomes "Edit Member" or "New Member".
    pageTitle.set((formMode == FormMode::Edit ? QStringLiteral("Edit ") : QStringLiteral("New ")) + formTitle);
    // The flag is global, so a value left by an earlier page is cleared here.
    global().isSubmitting.set(false);
    isLoading.set(false);
}

void CommonAreaController::onClose()
{
    // The sidebar is restored only when this page hid it.
    if (!menuHidden.get())
        return;
    // The user's own choice comes back, shown or hidden as it was.
    global().isDesktopSideBarShown.set(m_sideBarShownBefore);
}

const forms::FormKey &CommonAreaController::formKey() const
{
    return global().formKey;
}

const state::Observable<bool> &CommonAreaController::isSubmitting() const
{
    return global().isSubmitting;
}

// Delete is offered only when editing and only when the arguments allowed it.
bool CommonAreaController::offersDelete() const
{
    return formMode == FormMode::Edit && showDelete;
}

void CommonAreaController::commonButtonClick(QWidget *page)
{
    // Focus leaves the widget that holds it, unless that widget is the page itself, before the
    // save trigger runs.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused != page)
        focused->clearFocus();
    if (saveButtonTrigger)
        saveButtonTrigger();
}

void CommonAreaController::goBack()
{
    // Returns to the route the form came from, with that route's arguments.
    replaceRoute(callBack, parentCallback);
}

QCoro::Task<> CommonAreaController::deleteRecord()
{
    // The application state outlives the page, whose reply may come after it has gone.
    const QPointer<GlobalController> global(&this->global());
    // Without permission, the method returns without asking anything.
    if (!global->isDeleteAllowed())
        co_return;
    // The lifeline reports whether this controller has been destroyed during the awaits below.
    const async::Lifeline lifeline(this);
    services::ConfirmationQuestion question;
    question.title = QStringLiteral("Are you sure?");
    question.message = QStringLiteral("You won't be able to revert this!");
    question.confirmLabel = QStringLiteral("Delete");
    question.cancelLabel = QStringLiteral("Cancel");
    question.destructive = true;
    // Marked destructive, and the default answer is the safe one.
    question.safeDefault = true;
    const bool confirmed = co_await services::confirmationDialogs().confirm(std::move(question));
    // Stops when the user cancels, or when the page or the application state went away while the
    // dialog was open.
    if (!confirmed || lifeline.gone() || !global)
        co_return;

    global->isSubmitting.set(true);
    // The page may be gone when the reply comes; the owner's step must still run then.
    const FormAction deleted = afterDelete;
    // The body starts from fetchTab and sets status 0 on the rows matched by formEditReference, so
    // the delete is a status update flagged with isDelete.
    Json body = fetchTab;
    body["useData"] = {{"status", 0}};
    body["useUpdateWhere"] = formEditReference;
    body["skipMiddleWare"] = true;
    body["isDelete"] = true;
    const auto reply = co_await tryJsonApi(QStringLiteral("common/updateOne"), HttpVerb::Put, std::move(body));
    // A failure is only logged with its reason; the page stays open.
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << "Deleting the record failed:" << reply.reason();
    // The banner and the return happen only on success and only while the page still exists.
    if (reply && !lifeline.gone()) {
        myMaterialBanner(**reply);
        goBack();
    }
    // The flag is cleared after success or failure, as long as the application state exists.
    if (global)
        global->isSubmitting.set(false);
    // The owner's step runs after every successful delete, even when the page has gone, using the
    // copy taken before the request.
    if (reply && deleted)
        deleted();
}

}  // namespace ferrowin::commonArea
