/*
 * Drives the preset goals screen as a one-tab list: onInit fills the tab's title, row decoder and
 * request, and onReady then starts the first fetch. Each fetch narrows the list to active master
 * entries, and also by name when a search was typed; each row becomes a PurposeTab1Display widget.
 * The form's fields are built later by a closure that holds the found record and the exercise-plan
 * chips. A save stamps the entry type before sending and then refreshes GlobalController's
 * records.
 */
#include "app/modules/purpose/controllers/purpose_controller.h"

#include "app/dataModels/purpose.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/forms/weekly_plan_form.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/purpose/views/purpose_rows.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/state/async.h"

#include <QPointer>

namespace ferrowin::purpose {
namespace {

using Json = nlohmann::ordered_json;
using models::purpose::Purpose;

const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;
// The list and the master lists ask for this entry type; a goal saved without it would
// be stored yet never listed or offered again.
constexpr const char *kPresetEntryType = "MASTER";

}  // namespace

PurposeController::PurposeController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), callBack(Routes::DASHBOARD + Routes::PURPOSE)
{
    // There is only one tab, and every helper below refers to it as index 0.
    totalTabs = 1;
}

void PurposeController::onInit()
{
    selectTabFromArguments(selectedTab, arguments(), 1);
    tab1Title.set(QStringLiteral("Purpose"));
    tab1DataModel = listDecoder(models::purpose::purposeFromJson);
    fetchTab1 = listRequest("Purpose", "purposeName", kPageSize, "Purpose - Diet & Workout");
}

void PurposeController::onReady()
{
    async::spawn(fetchDataTab1());
}

QCoro::Task<> PurposeController::fetchDataTab1()
{
    Json conditions = Json::array();
    // The name condition is added only when search text exists, so an empty search sends just the
    // two fixed conditions below.
    if (!tab1SearchText.isEmpty())
        conditions.push_back({{"purposeName", searchPattern(tab1SearchText)}});
    conditions.push_back({{"entryType", kPresetEntryType}});
    conditions.push_back({{"status", 1}});
    co_await fetchListPage(*this, 0, std::move(conditions), kPageSize);
}

QWidget *PurposeController::tab1builder(QWidget *context, int index)
{
    return recordRowOrProgress<PurposeTab1Display, Purpose>(*this, 0, context, index);
}

void PurposeController::myFormTab1(FormMode formMode, const QString &editReference)
{
    ImageUploader::removeImage(*this, kFirstImageSlot);
    std::shared_ptr<const Purpose> stored;
    // When this fails the form is not opened; a null stored leaves every field below empty, as for
    // a new goal.
    if (!findFormRecord(tab1Data.get(), formMode, editReference, "preset goal", stored))
        return;
    // The choices as they stand now: a refresh while the form is open leaves it alone.
    const QList<ui::ChipOption> chips = exercisePlanChips(global().exercisePlans);

    FormPageArguments arguments = tabFormArguments(*this, 0, callBack, formMode);
    // The fields closure may run after this controller is gone; the guarded pointer makes it
    // return no cells in that case.
    const QPointer<PurposeController> self(this);
    arguments.formFields = [self, stored, chips] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, kProfilePictureFolder)));
        cells.push_back(new OnePart(purposeNameField(stored ? stored->purposeName() : QString())));
        // One workout field is added per weekday of planWeekdays, then a second pass adds one diet
        // field per day in the same order.
        for (const QString &day : planWeekdays())
            cells.push_back(
                new OnePart(workoutDayField(day, chips, stored ? workoutIdsOf(*stored, day) : QStringList())));
        for (const QString &day : planWeekdays())
            cells.push_back(new OnePart(dietDayField(day, stored ? dietOf(*stored, day) : QString())));
        return cells;
    };
    // The stored picture is passed on so the form opens showing it; a new goal passes an empty
    // image name.
    openFirstTabRecordForm(*this, this, formMode, editReference, kFormPage, std::move(arguments),
                           stored ? stored->profileImage() : QString());
}

QCoro::Task<> PurposeController::saveFormData1()
{
    std::optional<Json> useData = pictureAndFormValues(firstImageName);
    // Without values the save ends here and nothing is sent.
    if (!useData)
        co_return;
    (*useData)["entryType"] = kPresetEntryType;
    // The master lists are refilled also when the screen has gone meanwhile.
    const QPointer<GlobalController> shared(&global());
    if (co_await saveRecord(*this, this, 0, callBack, std::move(*useData))) {
        // The refresh runs only after a successful save, and only if the application state still
        // exists once the await returns.
        if (shared)
            async::spawn(shared->fetchRecords());
    }
}

}  // namespace ferrowin::purpose
