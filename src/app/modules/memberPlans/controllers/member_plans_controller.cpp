/*
 * One MemberPlansController serves both the workout-plan and the nutrition-chart pages; a
 * MemberPlanKind sets the route, document type, title ending, entry type and workout flag. Lists
 * hold Purpose records filtered by that entry type and are read after the route's member data. The
 * form shows a daily field per weekday and, for new plans only, a preset dropdown. Choosing a
 * preset copies a global purpose, with its picture, into the open form through choosePreset. The
 * save merges every form value over the fixed fields, and openPrint opens the kind's print
 * document for a plan.
 */
#include "app/modules/memberPlans/controllers/member_plans_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/forms/weekly_plan_form.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberPlans/views/member_plans_rows.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/form.h"
#include "platform/json/json_text.h"
#include "platform/state/registry.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin::memberPlans {
namespace {

using Json = nlohmann::ordered_json;
using models::purpose::Purpose;

// Linear search of the global purposes by id. It returns nullptr when no purpose matches. The
// pointer is only good while that global list is left unchanged.
const Purpose *presetGoal(const GlobalController &global, const QString &goalId)
{
    for (const Purpose &goal : global.purposes) {
        if (goal.id() == goalId)
            return &goal;
    }
    return nullptr;
}

}  // namespace

MemberPlansController::MemberPlansController(MemberPlanKind planKind, GlobalController &global, QObject *parent)
    : MemberSubPageController(planKind.route, parent), HandedState(global), kind(std::move(planKind))
{}

MemberWorkoutController::MemberWorkoutController(GlobalController &global, QObject *parent)
    : MemberPlansController(
        {Routes::MEMBER_WORKOUT, "MEMBER_WORKOUT", QStringLiteral("'s Workout Plan"), "workout", true}, global, parent)
{}

MemberNutritionController::MemberNutritionController(GlobalController &global, QObject *parent)
    : MemberPlansController(
        {Routes::MEMBER_NUTRITION, "MEMBER_NUTRITION", QStringLiteral("'s Nutrition Chart"), "nutrition", false},
        global, parent)
{}

void MemberPlansController::onReady()
{
    // Both kinds decode the same Purpose records; listConditions keeps them apart.
    if (!readMemberPage(kind.titleEnding, listDecoder(models::purpose::purposeFromJson), "Purpose", "purposeName",
                        kPageSize))
        return;
    resetThenFetchNewData(*this, selectedTab.get());
    isPageLoading.set(false);
}

Json MemberPlansController::listConditions() const
{
    // The single condition limits the list to this kind's entryType.
    return Json::array({Json{{"entryType", kind.entryType}}});
}

QWidget *MemberPlansController::tab1builder(QWidget *context, int index)
{
    // The row type follows the kind. The casts give both lambda returns the same QWidget pointer
    // type.
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        const Purpose &plan = recordAt<Purpose>(tab1Data.get(), at);
        if (kind.workout)
            return static_cast<QWidget *>(new MemberWorkoutTab1Display(*this, plan, parent));
        return static_cast<QWidget *>(new MemberNutritionTab1Display(*this, plan, parent));
    });
}

void MemberPlansController::openPrint(const Purpose &plan)
{
    // Without a member there is no email to send, so nothing is printed.
    if (!useProfileData)
        return;
    openPrintPage(kind.documentType,
                  {{"useEmail", useProfileData->memberEmail()}, {"purposeId", plan.id()}, {"nowBalance", 0}});
}

void MemberPlansController::myFormTab1(FormMode formMode, const QString &editReference)
{
    // The choices as they stand now: a refresh while the form is open leaves it alone.
    QList<ui::ChipOption> chips;
    QList<forms::DropDownField::Item> presets;
    // Exercise chips are only built for workout plans; nutrition fields take no chips.
    if (kind.workout)
        chips = exercisePlanChips(global().exercisePlans);
    for (const Purpose &goal : global().purposes)
        presets.append({goal.id(), goal.purposeName()});

    // The QPointer makes a preset chosen after the controller is gone do nothing.
    const QPointer<MemberPlansController> self(this);
    // The flag is copied so the form lambda does not read this.
    const bool workout = kind.workout;
    openPictureForm<Purpose>(
        formMode, editReference, "plan", kProfilePictureFolder,
        [self, chips, presets, workout](std::vector<ui::GridCell *> &cells, const Purpose *stored) {
            // The preset dropdown appears only when a new plan is created.
            if (!stored) {
                forms::DropDownField *preset = formDropDownField(QStringLiteral("memberPurpose"),
                                                                 QStringLiteral("Purpose Preset"), presets, {}, {});
                // A cleared choice becomes an empty string, which choosePreset ignores.
                QObject::connect(preset, &forms::Field::valueChanged, preset, [self](const QVariant &chosen) {
                    if (self)
                        self->choosePreset(chosen.isNull() ? QString() : chosen.toString());
                });
                cells.push_back(new TwoPart(preset));
            }
            cells.push_back(new TwoPart(purposeNameField(stored ? stored->purposeName() : QString())));
            // There is one full-width field per weekday, prefilled from the stored plan when
            // editing.
            for (const QString &day : planWeekdays()) {
                if (workout)
                    cells.push_back(
                        new OnePart(workoutDayField(day, chips, stored ? workoutIdsOf(*stored, day) : QStringList())));
                else
                    cells.push_back(new OnePart(dietDayField(day, stored ? dietOf(*stored, day) : QString())));
            }
        });
}

void MemberPlansController::choosePreset(const QString &goalId)
{
    // An empty id means the preset was cleared, and the form is left as it is.
    if (goalId.isEmpty())
        return;
    const Purpose *goal = presetGoal(global(), goalId);
    // The open form comes from the shared FormState. If no form is open or the goal is no longer
    // in the global list, nothing changes.
    const FormState *shared = state::Registry::instance().find<FormState>();
    forms::Form *form = shared ? shared->formKey.currentForm() : nullptr;
    if (!goal || !form)
        return;
    // The preset's picture replaces the current one only when the preset has a picture.
    if (!isEmptyText(goal->profileImage())) {
        firstImageName = goal->profileImage();
        isFileUploading.set(false);
        // Through unselected, so that a picture area already showing a picture redraws.
        isFileSelected.set(false);
        isFileSelected.set(true);
    }
    // Names with no matching field in the open form are skipped.
    const auto put = [form](const QString &name, const QVariant &value) {
        if (forms::Field *field = form->field(name))
            field->setValue(value);
    };
    put(QStringLiteral("purposeName"), goal->purposeName());
    for (const QString &day : planWeekdays()) {
        if (kind.workout)
            put(workoutKey(day), workoutIdsOf(*goal, day));
        else
            put(nutritionKey(day), dietOf(*goal, day));
    }
}

QCoro::Task<> MemberPlansController::saveFormData1()
{
    const std::optional<Json> values = formValues();
    // Without form values or a member, the submitting state is ended and nothing is sent.
    if (!values || !useProfileData) {
        endSubmitting();
        co_return;
    }
    Json useData = Json::object();
    useData["profileImage"] = firstImageName;
    useData["entryType"] = kind.entryType;
    useData["memberId"] = useProfileData->id();
    // Form values are copied after the fixed fields, so a form key with the same name replaces the
    // fixed value.
    for (auto it = values->begin(); it != values->end(); ++it)
        useData[it.key()] = it.value();
    co_await saveMemberRecord(std::move(useData));
}

}  // namespace ferrowin::memberPlans
