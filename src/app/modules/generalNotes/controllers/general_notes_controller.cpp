/*
 * Drives the notes list. On init it sets the tab title, the JSON decoder and the list request.
 * Once ready it loads the first page, searching title and body only when search text is set. It
 * builds one row widget per loaded note. The add and edit form puts a required title and an
 * eight-line description on the common-area form page, and saving goes through the shared
 * record-form helper with this screen's route as the return point.
 */
#include "app/modules/generalNotes/controllers/general_notes_controller.h"

#include "app/dataModels/general_notes.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/generalNotes/views/general_notes_rows.h"
#include "app/routes/app_routes.h"
#include "platform/forms/validators.h"
#include "platform/state/async.h"

namespace ferrowin::generalNotes {
namespace {

using Json = nlohmann::ordered_json;
using models::general_notes::GeneralNotes;

// The form opens on the dashboard's common-area route, not on a route of this screen.
const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;

}  // namespace

GeneralNotesController::GeneralNotesController(QObject *parent)
    : state::Controller(parent), callBack(Routes::DASHBOARD + Routes::GENERAL_NOTES)
{
    // One tab only; the shared list helpers below address it as tab 0.
    totalTabs = 1;
}

void GeneralNotesController::onInit()
{
    selectTabFromArguments(selectedTab, arguments(), 1);
    tab1Title.set(QStringLiteral("Notes"));
    tab1DataModel = listDecoder(models::general_notes::generalNotesFromJson);
    fetchTab1 = listRequest("GeneralNote", "noteTitle", kPageSize, "Note Info");
}

void GeneralNotesController::onReady()
{
    async::spawn(fetchDataTab1());
}

QCoro::Task<> GeneralNotesController::fetchDataTab1()
{
    // With no search text this stays a null Json, and only the live-record conditions are sent.
    Json search;
    if (!tab1SearchText.isEmpty())
        search = searchAnyOf(tab1SearchText, {"noteTitle", "noteBody"});
    co_await fetchListPage(*this, 0, liveRecordConditions(std::move(search)), kPageSize);
}

QWidget *GeneralNotesController::tab1builder(QWidget *context, int index)
{
    // listRowOrProgress gets this factory for the rows it builds; the note display reads the
    // record at the index it is handed.
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        return new GeneralNotesTab1Display(*this, at, parent);
    });
}

void GeneralNotesController::myFormTab1(FormMode formMode, const QString &editReference)
{
    std::shared_ptr<const GeneralNotes> stored;
    // When findFormRecord fails nothing opens. Otherwise stored may still be null, and each field
    // then starts empty.
    if (!findFormRecord(tab1Data.get(), formMode, editReference, "note", stored))
        return;

    FormPageArguments arguments = tabFormArguments(*this, 0, callBack, formMode);
    // The lambda captures the shared pointer by value, so the record stays alive for as long as
    // the form keeps this field factory.
    arguments.formFields = [stored] {
        return std::vector<ui::GridCell *>{
            new OnePart(formTextField(QStringLiteral("noteTitle"), QStringLiteral("Title"),
                                      stored ? stored->noteTitle() : QString(), {forms::validators::required()},
                                      QStringLiteral("-"))),
            new OnePart(formMultiLineTextField(QStringLiteral("noteBody"), QStringLiteral("Description"),
                                               stored ? stored->noteBody() : QString(), 8))};
    };
    openTabRecordForm(*this, this, 0, formMode, editReference, kFormPage, std::move(arguments));
}

QCoro::Task<> GeneralNotesController::saveFormData1()
{
    // The shared save helper posts tab 0's form and returns to this screen's route.
    co_await saveRecordForm(*this, this, 0, callBack);
}

}  // namespace ferrowin::generalNotes
