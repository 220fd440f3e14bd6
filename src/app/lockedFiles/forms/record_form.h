#pragma once

#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/save_outcome.h"
#include "platform/navigation/navigator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ferrowin {

class FormState;
class JsonReply;

// The shared steps of a list's form operation (myFormTab1, myFormTab2, myFormTab3):
// asks the record rights for the edit right or the add right, as the mode says,
// and when it is refused ("Limited Access!" is shown) stops with false; an edit then
// sets formEditReference to editReference. Last it opens the generic form page at
// formPageRoute above the current page.
bool openRecordForm(ListFormContract &controller, FormMode formMode, const QString &editReference,
                    const QString &formPageRoute, const FormPageArguments &arguments);

// What every form of a list tab starts from: "callBack" the list's route with "?tab=" and
// the tab's index, the tab's request message ("useMessage") as the title, and the mode.
FormPageArguments tabFormArguments(const TabbedListController &controller, int tab, const QString &listRoute,
                                   FormMode formMode);

// The save button of a tab's form: innerPageValidation for the tab while owner (the
// controller as a QObject) is there.
FormAction tabSaveTrigger(ListFormContract &controller, const QObject *owner, int tab);

// openRecordForm of a tab's record (tab 0 or 1): the save button is tabSaveTrigger, the
// form page offers the delete when deletable, a delete starts from the tab's request
// body, and the form's reference is editReference. Once the form is open, an edited
// record's stored picture (unless empty or "null") fills the tab's picture slot:
// "firstImage" for tab 0, "secondImage" for tab 1.
bool openTabRecordForm(TabbedListController &controller, const QObject *owner, int tab, FormMode formMode,
                       const QString &editReference, const QString &formPageRoute, FormPageArguments arguments,
                       const QString &storedPicture = {}, bool deletable = true);

// openTabRecordForm of a first-tab record that its form page may delete.
bool openFirstTabRecordForm(TabbedListController &controller, const QObject *owner, FormMode formMode,
                            const QString &editReference, const QString &formPageRoute, FormPageArguments arguments,
                            const QString &storedPicture = {});

// The form page a save was sent from. Its reply may come late, after the user has moved
// on (back to the list, into another form): it then only shows its banner, and never
// replaces the page the user is on now with the list the save returns to.
class SaveOrigin {
public:
    // The form the generic form page shows now.
    SaveOrigin();
    // The form that the given form state's page shows now; none without a state.
    explicit SaveOrigin(const FormState *shared);
    // Whether that form is still open and shown.
    bool userIsStillThere() const;

private:
    QPointer<QWidget> m_form;
};

// Ends a save: the shared form state's isSubmitting is cleared (when there is one).
void endSubmitting();

// The save request of a record: a copy of the list's request (fetchBody) with useData,
// and "useUpdateWhere" unless editReference is "0" (a new record).
nlohmann::ordered_json recordSaveBody(nlohmann::ordered_json fetchBody, nlohmann::ordered_json useData,
                                      const QString &editReference);

// One save of a form's record, as every form sends it: what differs from form to form.
struct RecordSave {
    // A new record goes with "POST" to insertEndpoint, an edited one with "PUT" to
    // "common/updateOne".
    bool isNew = true;
    QString insertEndpoint = QStringLiteral("common/insertOne");
    // The request body, made once the save has begun: what it throws fails the save.
    std::function<nlohmann::ordered_json()> body;
    // The page a saved record returns to, in place of the form page while the user is
    // still on it (SaveOrigin).
    QString returnRoute;
    nav::RouteArguments returnArguments;
    // What a failed save does besides what the failure road has shown, given why it
    // failed.
    std::function<void(const QString &why)> failed;
    // Why a reply that came cannot be used, or "" when it can; none: every reply can.
    std::function<QString(const JsonReply &)> unusable;
    // What a saved record brings about while the owner lives: before the return, and
    // after it (returned: whether the form page was replaced).
    std::function<void(const JsonReply &)> beforeReturn;
    std::function<void(const JsonReply &, bool returned)> afterReturn;
    // How a new record is found among the stored ones, given the body that was sent, when
    // its reply is lost; none: the outcome of such a save stays unknown.
    std::function<StoredRecordLookup(const nlohmann::ordered_json &sent)> lookup;
    // What an unknown outcome brings about while the owner lives, besides its banner: the
    // list behind the form loads again, for the user to look at before saving again.
    std::function<void()> outcomeUnknown;
};

// The logging of a failed save: note goes to the log that crash reports carry.
std::function<void(const QString &)> logSaveFailure(QString note);

// Sends a save: isSubmitting is set, the body made and sent, and on a reply the form
// page gives way to the return page (while the user is still on it) and the reply's
// message is shown, unless owner has gone by then; a failure leaves the form as it is,
// with everything typed. A new record whose reply was lost is looked up (save.lookup)
// before the save ends, and the user is told what became of it: stored, the save ends
// as if the reply had come, with the record found as its reply's "data"; not stored (or
// never sent: the connection was refused), the form stays to be saved again; unknown
// (the lookup failed, the form has none, or a request that ran out of time may still be
// at work), the form stays and the list behind it loads again (save.outcomeUnknown).
// isSubmitting is cleared at the end in every case, so the save button stays busy while
// the record is looked up. Answers whether the server took the record.
QCoro::Task<bool> sendRecordSave(const QObject *owner, RecordSave save);

// The shared save of a list tab's record: a copy of the tab's request body with useData;
// sent with "POST" to insertEndpoint while formEditReference is "0", otherwise with
// "useUpdateWhere" and "PUT" to "common/updateOne". On success the list's route replaces
// the form page (while the user is still on it, SaveOrigin) with the argument "tab" and
// the reply's message is shown; a failure has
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

// formValues for a save that cannot go on without them: without a form the shared form
// state's isSubmitting is cleared and nothing is given.
std::optional<nlohmann::ordered_json> submittedFormValues();

// submittedFormValues after "profileImage" (the form's stored picture name), as the
// "useData" of a record with a picture.
std::optional<nlohmann::ordered_json> pictureAndFormValues(const QString &pictureName);

// saveRecord of a tab's form (saveFormData1, saveFormData2): the form's values followed
// by extraFields as "useData".
QCoro::Task<> saveRecordForm(TabbedListController &controller, const QObject *owner, int tab, QString listRoute,
                             nlohmann::ordered_json extraFields = nlohmann::ordered_json::object(),
                             QString insertEndpoint = QStringLiteral("common/insertOne"));

}  // namespace ferrowin
