#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "platform/forms/form.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <QString>
#include <QVariantMap>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QWidget;

namespace ferrowin::commonArea {

// The generic form page: one page for every record form. The owner of the record hands
// over the form's cells, its save action and its return route; the page adds the title,
// the back arrow, the save button and, for an existing record, the soft delete.
class CommonAreaController final : public state::Controller, public HandedState {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit CommonAreaController(GlobalController &global, QObject *parent = nullptr);

    // Replaced from the route's arguments when the page is ready.
    QString formTitle;
    FormMode formMode = FormMode::New;
    FormCellsBuilder formFields;
    FormAction saveButtonTrigger;
    bool showDelete = true;
    QString callBack;
    Json fetchTab = Json::object();
    QString formEditReference;
    QVariantMap parentCallback;
    FormAction afterDelete;
    // The route's arguments as received.
    nav::RouteArguments pageArguments;

    state::Observable<QString> pageTitle;
    // Until the arguments are read.
    state::Observable<bool> isLoading{true};
    // The page has hidden the desktop side bar, and shows it again when it closes.
    state::Observable<bool> menuHidden{false};

    // The key of the page's form: the shared form state's, under which the save reads it.
    const forms::FormKey &formKey() const;
    // A save or a delete runs: the page's buttons wait.
    const state::Observable<bool> &isSubmitting() const;

    // The delete button is offered for an existing record whose owner allows it.
    bool offersDelete() const;
    // Takes the keyboard focus away from the page's fields and runs the save trigger.
    void commonButtonClick(QWidget *page);
    // "Delete Data": the delete right, a confirmation, then the record's "status" set to
    // 0 on the server and the return route.
    QCoro::Task<> deleteRecord();
    // The back arrow, and the end of a delete: the return route in the page's place.
    void goBack();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    // The side bar as the user had it before the page hid it.
    bool m_sideBarShownBefore = true;
};

}  // namespace ferrowin::commonArea
