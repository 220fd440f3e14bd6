#include "app/modules/generalNotes/controllers/general_notes_controller.h"

#include "app/dataModels/general_notes.h"
#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/form_fields.h"
#include "app/lockedFiles/form_page_arguments.h"
#include "app/lockedFiles/record_form.h"
#include "app/modules/generalNotes/views/general_notes_rows.h"
#include "app/routes/app_routes.h"
#include "platform/forms/validators.h"
#include "platform/state/async.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin::generalNotes {
namespace {

using Json = nlohmann::ordered_json;
using models::general_notes::GeneralNotes;

const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;

}  // namespace

GeneralNotesController::GeneralNotesController(QObject *parent)
    : state::Controller(parent), callBack(Routes::DASHBOARD + Routes::GENERAL_NOTES)
{
    totalTabs = 1;
}

void GeneralNotesController::onInit()
{
    selectTabFromArguments(selectedTab, arguments(), 1);
    tab1Title.set(QStringLiteral("Notes"));
    tab1DataModel = listDecoder(models::general_notes::generalNotesFromJson);
    fetchTab1 = listRequest("GeneralNote", "noteTitle", kPageSize, "Note Info");
}

void GeneralNotesController::onReady() { async::spawn(fetchDataTab1()); }

QCoro::Task<> GeneralNotesController::fetchDataTab1()
{
    if (!tab1MoreData.get())
        co_return;
    Json conditions = Json::array();
    if (!tab1SearchText.isEmpty())
        conditions.push_back(
            {{"$or", Json::array({{{"noteTitle", searchPattern(tab1SearchText)}},
                                  {{"noteBody", searchPattern(tab1SearchText)}}})}});
    conditions.push_back({{"status", 1}});
    Json body = Json::object();
    body["useModel"] = fetchTab1.at("useModel");
    body["useSort"] = fetchTab1.at("useSort");
    body["useMessage"] = fetchTab1.at("useMessage");
    body["useWhere"] = {{"$and", std::move(conditions)}};
    body["useLimit"] = kPageSize;
    body["usePage"] = tab1UsePage.get();
    co_await fetchBodyData(*this, 0, std::move(body));
}

QWidget *GeneralNotesController::tab1builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        return new GeneralNotesTab1Display(*this, at, parent);
    });
}

void GeneralNotesController::myFormTab1(FormMode formMode, const QString &editReference)
{
    std::shared_ptr<const GeneralNotes> stored;
    if (formMode == FormMode::Edit) {
        for (const auto &record : tab1Data.get()) {
            if (const auto note = std::static_pointer_cast<const GeneralNotes>(record); note->id() == editReference) {
                stored = note;
                break;
            }
        }
        if (!stored) {
            qWarning() << "No note to edit under the id" << editReference;
            return;
        }
    }

    FormPageArguments arguments;
    arguments.callBack = callBack + QStringLiteral("?tab=0");
    arguments.formTitle = QString::fromStdString(fetchTab1.at("useMessage").get<std::string>());
    arguments.formMode = formMode;
    arguments.formFields = [stored] {
        return std::vector<ui::GridCell *>{
            new OnePart(formTextField(QStringLiteral("noteTitle"), QStringLiteral("Title"),
                                      stored ? stored->noteTitle() : QString(), {forms::validators::required()},
                                      QStringLiteral("-"))),
            new OnePart(formMultiLineTextField(QStringLiteral("noteBody"), QStringLiteral("Description"),
                                               stored ? stored->noteBody() : QString(), 8))};
    };
    const QPointer<GeneralNotesController> self(this);
    arguments.saveButtonTrigger = [self] {
        if (self)
            innerPageValidation(*self, 0);
    };
    arguments.showDelete = true;
    arguments.fetchTab = fetchTab1;
    arguments.formEditReference = editReference;
    openRecordForm(*this, formMode, editReference, kFormPage, arguments);
}

QCoro::Task<> GeneralNotesController::saveFormData1() { co_await saveRecordForm(*this, this, 0, callBack); }

}  // namespace ferrowin::generalNotes
