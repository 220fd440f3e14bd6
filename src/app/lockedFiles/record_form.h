#pragma once

#include "app/lockedFiles/common_tabs_handler.h"
#include "app/lockedFiles/form_page_arguments.h"

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin {

// The shared steps of a list's form operation (myFormTab1, myFormTab2, myFormTab3):
// asks the record rights for the edit right or the add right, as the mode says,
// and when it is refused ("Limited Access!" is shown) stops with false; an edit then
// sets formEditReference to editReference. Last it opens the generic form page at
// formPageRoute above the current page.
bool openRecordForm(ListFormContract &controller, FormMode formMode, const QString &editReference,
                    const QString &formPageRoute, const FormPageArguments &arguments);

// openRecordForm of a first-tab record that its form page may delete: the save button runs
// innerPageValidation for tab 0 while owner (the controller as a QObject) is there, a
// delete starts from fetchTab1, and the form's reference is editReference. Once the form
// is open, an edited record's stored picture (unless empty or "null") fills the
// "firstImage" slot.
bool openFirstTabRecordForm(TabbedListController &controller, const QObject *owner, FormMode formMode,
                            const QString &editReference, const QString &formPageRoute, FormPageArguments arguments,
                            const QString &storedPicture = {});

// The shared save of a list tab's record: a copy of the tab's request body with useData;
// sent with "POST" to insertEndpoint while formEditReference is "0", otherwise with
// "useUpdateWhere" and "PUT" to "common/updateOne". On success the list's route replaces
// the form page with the argument "tab" and the reply's message is shown; a failure has
// been shown by the failure road and only ends the save. isSubmitting is set while it
// runs and cleared at the end in every case. owner is the controller as a QObject: once
// it is gone nothing more happens on screen. Answers whether the server took the record,
// so that what caches such records can refill whether or not the screen is still there.
QCoro::Task<bool> saveRecord(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json useData,
                             QString insertEndpoint = QStringLiteral("common/insertOne"));

// saveRecord of a body that the caller made (a copy of the tab's request body with
// "useData" and, for an existing record, "useUpdateWhere", and whatever else the record
// kind needs, each key where it belongs): sent and followed up as saveRecord says.
QCoro::Task<bool> saveRecordBody(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                                 nlohmann::ordered_json body,
                                 QString insertEndpoint = QStringLiteral("common/insertOne"));

// The form values under the shared form state's formKey, in field order, as "useData"; nothing
// without a form.
std::optional<nlohmann::ordered_json> formValues();

// saveRecord of a tab's form (saveFormData1, saveFormData2): the form's values followed
// by extraFields as "useData".
QCoro::Task<> saveRecordForm(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json extraFields = nlohmann::ordered_json::object(),
                             QString insertEndpoint = QStringLiteral("common/insertOne"));

}  // namespace ferrowin
