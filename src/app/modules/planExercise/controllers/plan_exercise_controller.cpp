/*
 * Runs the exercise plans tab and the exercise library tab. onInit sets the titles, the decoders
 * and the list requests. onReady starts firstLoad, which fetches exercises before spawning the
 * plan fetch. Opening a plan form goes through myFormTab1 and openPlanForm: they check rights,
 * block a second open while one is loading, get the whole library, and keep the library and the
 * plan in members for the form builder and for saveFormData1. That save merges the form's ticks
 * into the stored entries through planEntries. The exercise form opens directly, and its save uses
 * pictureAndFormValues.
 */
#include "app/modules/planExercise/controllers/plan_exercise_controller.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/planExercise/views/plan_exercise_rows.h"
#include "app/modules/planExercise/views/plan_form_cells.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/validators.h"
#include "platform/json/json_text.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QPointer>
#include <QSet>

namespace ferrowin::planExercise {
namespace {

using Json = nlohmann::ordered_json;
using models::exercise::Exercise;
using models::exercise_plan::ExercisePlan;
using models::exercise_plan::ExercisePlanElement;

// Both tabs' forms open on this common form page.
const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;

// With no RecordRights registered, nothing is allowed. Edit mode checks the edit right, and every
// other mode checks the add right.
bool allowed(FormMode formMode)
{
    const RecordRights *rights = state::Registry::instance().find<RecordRights>();
    if (!rights)
        return false;
    return formMode == FormMode::Edit ? rights->isEditAllowed() : rights->isAddAllowed();
}

// The first entry of the plan for the exercise, as the form shows it; nullptr for none.
const ExercisePlanElement *entryOf(const ExercisePlan *plan, const QString &exerciseId)
{
    if (!plan)
        return nullptr;
    // Returns the first match only. Later entries for the same exercise are not shown, and
    // planEntries keeps them.
    for (const ExercisePlanElement &entry : plan->exercisePlan()) {
        if (entry.exerciseId() == exerciseId)
            return &entry;
    }
    return nullptr;
}

// The entries of a saved plan. The stored entries keep the trainer's order: an entry
// whose exercise has a block in the form takes the block's figures while its box is
// ticked and leaves the plan once it is unticked; an entry the form did not show (its
// exercise has left the library, or it repeats an exercise whose block shows the first
// entry) goes back as it was stored. Exercises ticked anew follow, in the form's order.
Json planEntries(const RecordList &exercises, const ExercisePlan *plan, const Json &values)
{
    // Only a boolean true counts as ticked. A missing key, or a value of any other type, counts as
    // unticked.
    const auto ticked = [&values](const QString &id) {
        const auto value = values.find(json::key(id));
        return value != values.end() && value->is_boolean() && value->get<bool>();
    };
    // Field keys are the prefix joined to the exercise key, for example "rep" followed by
    // json::key(id). A missing or non-string value gives an empty string.
    const auto text = [&values](const char *prefix, const QString &id) {
        const auto value = values.find(prefix + json::key(id));
        return value != values.end() && value->is_string() ? value->get<std::string>() : std::string();
    };
    const auto formEntry = [&text](const QString &id) {
        Json entry = Json::object();
        entry["exerciseId"] = id;
        entry["exerciseSet"] = text("set", id);
        entry["exerciseRep"] = text("rep", id);
        entry["exerciseTempo"] = text("tempo", id);
        entry["exerciseRest"] = text("rest", id);
        return entry;
    };
    // The ids of exercises that have a block in the form.
    QSet<QString> shown;
    for (const auto &exercise : exercises)
        shown.insert(static_cast<const Exercise &>(*exercise).id());

    Json entries = Json::array();
    QSet<QString> written;
    if (plan) {
        for (const ExercisePlanElement &stored : plan->exercisePlan()) {
            const QString id = stored.exerciseId();
            // Trace with stored entries A, B, A, X, where X is not in the library, A is ticked, B
            // is unticked and a new C is ticked. The first A becomes a form entry, B is dropped,
            // the second A is kept as stored because A is still ticked, X is kept as stored, and C
            // is appended, giving A(form), A, X, C.
            if (!shown.contains(id) || written.contains(id)) {
                if (!shown.contains(id) || ticked(id))
                    entries.push_back(stored.toJson());
                continue;
            }
            written.insert(id);
            if (ticked(id))
                entries.push_back(formEntry(id));
        }
    }
    // Newly ticked exercises follow in library order. written skips those already placed in the
    // stored order.
    for (const auto &record : exercises) {
        const QString id = static_cast<const Exercise &>(*record).id();
        if (!written.contains(id) && ticked(id))
            entries.push_back(formEntry(id));
    }
    return entries;
}

}  // namespace

PlanExerciseController::PlanExerciseController(QObject *parent)
    : state::Controller(parent), callBack(Routes::DASHBOARD + Routes::PLAN_EXERCISE)
{
    // Set before onInit, which reads totalTabs to pick the starting tab.
    totalTabs = 2;
}

void PlanExerciseController::onInit()
{
    // The starting tab comes from the page's arguments.
    selectTabFromArguments(selectedTab, arguments(), totalTabs);
    tab1Title.set(QStringLiteral("Exercise Plans"));
    tab2Title.set(QStringLiteral("Exercises"));
    tab1DataModel = listDecoder(models::exercise_plan::exercisePlanFromJson);
    tab2DataModel = listDecoder(models::exercise::exerciseFromJson2);
    fetchTab1 = listRequest("ExercisePlan", "exercisePlanName", kPageSize, "Exercise Plan Info");
    fetchTab2 = listRequest("Exercise", "exerciseName", kPageSize, "Exercise Info");
}

void PlanExerciseController::onReady()
{
    async::spawn(firstLoad());
}

// Exercises load first, and the plans only after them. If the controller is destroyed during the
// await, the lifeline ends the task.
QCoro::Task<> PlanExerciseController::firstLoad()
{
    const async::Lifeline lifeline(this);
    co_await fetchDataTab2();
    if (lifeline.gone())
        co_return;
    // The plan fetch is spawned and not awaited, so the skeleton clears while plans are still
    // loading.
    async::spawn(fetchDataTab1());
    isPageLoading.set(false);
}

QCoro::Task<> PlanExerciseController::fetchDataTab1()
{
    // An empty search sends only the live-record conditions. Plans match on name alone, while
    // exercises match on name or description.
    Json search;
    if (!tab1SearchText.isEmpty())
        search = {{"exercisePlanName", searchPattern(tab1SearchText)}};
    // Tab index 0 is the plans tab and 1 is the exercises tab, as in the builders below.
    co_await fetchListPage(*this, 0, liveRecordConditions(std::move(search)), kPageSize);
}

QCoro::Task<> PlanExerciseController::fetchDataTab2()
{
    Json search;
    if (!tab2SearchText.isEmpty())
        search = searchAnyOf(tab2SearchText, {"exerciseName", "exerciseDescription"});
    co_await fetchListPage(*this, 1, liveRecordConditions(std::move(search)), kPageSize);
}

QWidget *PlanExerciseController::tab1builder(QWidget *context, int index)
{
    return recordRowOrProgress<PlanExerciseTab1Display, ExercisePlan>(*this, 0, context, index);
}

QWidget *PlanExerciseController::tab2builder(QWidget *context, int index)
{
    return recordRowOrProgress<PlanExerciseTab2Display, Exercise>(*this, 1, context, index);
}

QCoro::Task<std::optional<RecordList>> PlanExerciseController::wholeLibrary()
{
    const Json whole = listPageBody(fetchTab2, liveRecordConditions(), kPageSize, 1);
    // The tab's rows are the whole library only when its last request used the unfiltered
    // conditions, no pages remain, nothing is loading and there is no error. A search in the
    // Exercises tab fails the first test.
    if (fetchTab2.value("useWhere", Json()) == whole["useWhere"] && !tab2MoreData.get() && !isLoadingTab2.get()
        && tab2PageError.get().isEmpty())
        co_return tab2Data.get();
    // Otherwise every page is fetched afresh. An empty optional makes openPlanForm give up.
    co_return co_await fetchEveryPage(tab2DataModel, whole);
}

void PlanExerciseController::myFormTab1(FormMode formMode, const QString &editReference)
{
    // The image slot is cleared even when the form then does not open.
    ImageUploader::removeImage(*this, kFirstImageSlot);
    // The flag stops a second open while the library for the first is still loading.
    if (m_isOpeningPlanForm || !allowed(formMode))
        return;
    std::shared_ptr<const ExercisePlan> plan;
    if (!findFormRecord(tab1Data.get(), formMode, editReference, "exercise plan", plan))
        return;
    async::spawn(openPlanForm(formMode, editReference, std::move(plan)));
}

QCoro::Task<> PlanExerciseController::openPlanForm(FormMode formMode, QString editReference,
                                                   std::shared_ptr<const ExercisePlan> plan)
{
    const async::Lifeline lifeline(this);
    m_isOpeningPlanForm = true;
    std::optional<RecordList> exercises = co_await wholeLibrary();
    if (lifeline.gone())
        co_return;
    // The flag is reset before the library check, so a failed fetch still allows another try.
    m_isOpeningPlanForm = false;
    // Without the whole library the form would drop what it cannot show.
    if (!exercises)
        co_return;
    // Kept in members because saveFormData1 must merge against exactly what this form showed. Each
    // opening replaces them.
    m_formExercises = std::move(*exercises);
    m_formPlan = plan;

    FormPageArguments arguments = tabFormArguments(*this, 0, callBack, formMode);
    const QPointer<PlanExerciseController> self(this);
    // The builder owns its own plan pointer and holds the controller weakly. If the controller is
    // gone, it builds an empty form.
    arguments.formFields = [self, plan] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, kProfilePictureFolder)));
        cells.push_back(
            new OnePart(formTextField(QStringLiteral("exercisePlanName"), QStringLiteral("Exercise Plan Name"),
                                      plan ? plan->exercisePlanName() : QString(), {forms::validators::required()},
                                      QStringLiteral("Upper Body/Legs"))));
        // One block for each exercise in the library, prefilled from the plan's first entry for
        // that exercise, or left blank when there is none.
        for (const auto &record : self->m_formExercises) {
            const Exercise &exercise = static_cast<const Exercise &>(*record);
            appendExerciseBlock(cells, exercise, entryOf(plan.get(), exercise.id()));
        }
        return cells;
    };
    openFirstTabRecordForm(*this, this, formMode, editReference, kFormPage, std::move(arguments),
                           plan ? plan->profileImage() : QString());
}

void PlanExerciseController::myFormTab2(FormMode formMode, const QString &editReference)
{
    ImageUploader::removeImage(*this, kSecondImageSlot);
    std::shared_ptr<const Exercise> stored;
    if (!findFormRecord(tab2Data.get(), formMode, editReference, "exercise", stored))
        return;

    FormPageArguments arguments = tabFormArguments(*this, 1, callBack, formMode);
    const QPointer<PlanExerciseController> self(this);
    // The exercise form needs no library, so it is built straight from the stored exercise, if
    // there is one.
    arguments.formFields = [self, stored] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kSecondImageSlot, kProfilePictureFolder)));
        cells.push_back(new OnePart(formTextField(QStringLiteral("exerciseName"), QStringLiteral("Exercise Name"),
                                                  stored ? stored->exerciseName() : QString(),
                                                  {forms::validators::required()}, QStringLiteral("Squats/Push-ups"))));
        cells.push_back(new OnePart(formMultiLineTextField(QStringLiteral("exerciseDescription"),
                                                           QStringLiteral("Exercise Description"),
                                                           stored ? stored->exerciseDescription() : QString(), 4)));
        return cells;
    };
    openTabRecordForm(*this, this, 1, formMode, editReference, kFormPage, std::move(arguments),
                      stored ? stored->profileImage() : QString());
}

QCoro::Task<> PlanExerciseController::saveFormData1()
{
    // Without submitted values, nothing is saved.
    const std::optional<Json> values = submittedFormValues();
    if (!values)
        co_return;
    Json useData = Json::object();
    // The plan's picture is whatever name the first image slot holds.
    useData["profileImage"] = firstImageName;
    useData["exercisePlanName"] = values->value("exercisePlanName", "");
    // Entries are rebuilt from the library and the plan saved when the form opened, not from the
    // current tab rows.
    useData["exercisePlan"] = planEntries(m_formExercises, m_formPlan.get(), *values);
    co_await saveRecord(*this, this, 0, callBack, std::move(useData));
}

QCoro::Task<> PlanExerciseController::saveFormData2()
{
    // pictureAndFormValues gives the form's values together with the second slot's image name, or
    // nothing, in which case nothing is saved.
    std::optional<Json> useData = pictureAndFormValues(secondImageName);
    if (!useData)
        co_return;
    co_await saveRecord(*this, this, 1, callBack, std::move(*useData));
}

}  // namespace ferrowin::planExercise
