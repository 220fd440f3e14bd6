#include "app/modules/memberPlans/controllers/member_plans_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/common_utils.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/form_fields.h"
#include "app/lockedFiles/form_page_arguments.h"
#include "app/lockedFiles/image_upload.h"
#include "app/lockedFiles/member_sub_page.h"
#include "app/lockedFiles/print_arguments.h"
#include "app/lockedFiles/record_form.h"
#include "app/lockedFiles/shared_state.h"
#include "app/lockedFiles/weekly_plan_form.h"
#include "app/modules/memberPlans/views/member_plans_rows.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/forms/form.h"
#include "platform/state/registry.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin::memberPlans {
namespace {

using Json = nlohmann::ordered_json;
using models::purpose::Purpose;

std::string text(const QString &value) { return value.toStdString(); }

const Purpose *presetGoal(const QString &goalId)
{
    const GlobalController *global = GlobalController::find();
    if (!global)
        return nullptr;
    for (const Purpose &goal : global->purposes) {
        if (goal.id() == goalId)
            return &goal;
    }
    return nullptr;
}

}  // namespace

MemberPlansController::MemberPlansController(MemberPlanKind planKind, QObject *parent)
    : state::Controller(parent), kind(std::move(planKind)), callBack(kind.route)
{
}

MemberWorkoutController::MemberWorkoutController(QObject *parent)
    : MemberPlansController({Routes::MEMBER_WORKOUT, "MEMBER_WORKOUT", QStringLiteral("'s Workout Plan"), "workout", true},
                            parent)
{
}

MemberNutritionController::MemberNutritionController(QObject *parent)
    : MemberPlansController(
          {Routes::MEMBER_NUTRITION, "MEMBER_NUTRITION", QStringLiteral("'s Nutrition Chart"), "nutrition", false},
          parent)
{
}

void MemberPlansController::onReady()
{
    const std::optional<MemberPageArguments> given = MemberPageArguments::read(arguments());
    const std::optional<MemberInfo> member = given ? memberFromArgument(given->useProfileData) : std::nullopt;
    if (!member) {
        backToHome();
        return;
    }
    parentBase = given->parentBase;
    parentTab = given->parentTab;
    callBack = parentBase + kind.route;
    useProfileData = member;

    const QString title = member->memberName() + kind.titleEnding;
    tab1Title.set(title);
    tab1DataModel = listDecoder(models::purpose::purposeFromJson);
    fetchTab1 = memberPageFetchTab("Purpose", "purposeName", kPageSize, title);
    resetThenFetchNewData(*this, selectedTab.get());
    isPageLoading.set(false);
}

nav::RouteArguments MemberPlansController::pageArguments() const
{
    return MemberPageArguments{parentBase, parentTab, QVariant::fromValue(useProfileData->toJson())}.toArguments();
}

void MemberPlansController::goBack() { returnToParentBase(MemberPageArguments{parentBase, parentTab, {}}); }

QCoro::Task<> MemberPlansController::fetchDataTab1()
{
    if (!tab1MoreData.get() || !useProfileData)
        co_return;
    Json conditions = Json::array({{{"entryType", kind.entryType}},
                                   {{"memberId", text(useProfileData->id())}},
                                   {{"status", 1}}});
    co_await fetchBodyData(*this, 0, listPageBody(fetchTab1, std::move(conditions), kPageSize, tab1UsePage.get()));
}

QWidget *MemberPlansController::tab1builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        const Purpose &plan = recordAt<Purpose>(tab1Data.get(), at);
        if (kind.workout)
            return static_cast<QWidget *>(new MemberWorkoutTab1Display(*this, plan, parent));
        return static_cast<QWidget *>(new MemberNutritionTab1Display(*this, plan, parent));
    });
}

void MemberPlansController::openPrint(const Purpose &plan)
{
    if (!useProfileData)
        return;
    const MemberInfo &member = *useProfileData;
    Json document = Json::object();
    document["parentCallback"] = {{"parentBase", text(parentBase)},
                                  {"parentTab", parentTab},
                                  {"useProfileData", memberWithoutSecrets(member)}};
    document["callBack"] = text(callBack);
    document["selectedId"] = text(member.id());
    document["selectedType"] = kind.documentType;
    document["useEmail"] = text(member.memberEmail());
    document["purposeId"] = text(plan.id());
    document["nowBalance"] = 0;
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + Routes::PRINT, printPageArguments(document));
}

void MemberPlansController::myFormTab1(FormMode formMode, const QString &editReference)
{
    ImageUploader::removeImage(*this, kFirstImageSlot);
    if (!useProfileData)
        return;
    std::shared_ptr<const Purpose> stored;
    if (formMode == FormMode::Edit) {
        stored = recordWithId<Purpose>(tab1Data.get(), editReference);
        if (!stored) {
            qWarning() << "No plan to edit under the id" << editReference;
            return;
        }
    }
    // The choices as they stand now: a refresh while the form is open leaves it alone.
    const GlobalController *global = GlobalController::find();
    QList<ui::ChipOption> chips;
    QList<forms::DropDownField::Item> presets;
    if (global) {
        if (kind.workout)
            chips = exercisePlanChips(global->exercisePlans);
        for (const Purpose &goal : global->purposes)
            presets.append({goal.id(), goal.purposeName()});
    }

    FormPageArguments arguments = memberPageFormArguments(pageArguments(), callBack, fetchTab1, formMode);
    const QPointer<MemberPlansController> self(this);
    const bool workout = kind.workout;
    arguments.formFields = [self, stored, chips, presets, workout] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, kPictureFolder)));
        if (!stored) {
            forms::DropDownField *preset =
                formDropDownField(QStringLiteral("memberPurpose"), QStringLiteral("Purpose Preset"), presets, {}, {});
            QObject::connect(preset, &forms::Field::valueChanged, preset, [self](const QVariant &chosen) {
                if (self)
                    self->choosePreset(chosen.isNull() ? QString() : chosen.toString());
            });
            cells.push_back(new TwoPart(preset));
        }
        cells.push_back(new TwoPart(purposeNameField(stored ? stored->purposeName() : QString())));
        for (const QString &day : planWeekdays()) {
            if (workout)
                cells.push_back(new OnePart(workoutDayField(day, chips, stored ? workoutIdsOf(*stored, day) : QStringList())));
            else
                cells.push_back(new OnePart(dietDayField(day, stored ? dietOf(*stored, day) : QString())));
        }
        return cells;
    };
    openFirstTabRecordForm(*this, this, formMode, editReference, parentBase + Routes::COMMON_AREA, std::move(arguments),
                           stored ? stored->profileImage() : QString());
}

void MemberPlansController::choosePreset(const QString &goalId)
{
    if (goalId.isEmpty())
        return;
    const Purpose *goal = presetGoal(goalId);
    const FormState *shared = state::Registry::instance().find<FormState>();
    forms::Form *form = shared ? shared->formKey.currentForm() : nullptr;
    if (!goal || !form)
        return;
    if (!isEmptyText(goal->profileImage())) {
        firstImageName = goal->profileImage();
        isFileUploading.set(false);
        // Through unselected, so that a picture area already showing a picture redraws.
        isFileSelected.set(false);
        isFileSelected.set(true);
    }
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
    if (!values || !useProfileData) {
        endSubmitting();
        co_return;
    }
    Json useData = Json::object();
    useData["profileImage"] = text(firstImageName);
    useData["entryType"] = kind.entryType;
    useData["memberId"] = text(useProfileData->id());
    for (auto it = values->begin(); it != values->end(); ++it)
        useData[it.key()] = it.value();
    // Named, not a temporary of the awaited call: the page reopens with them after the reply.
    nav::RouteArguments reopen = pageArguments();
    co_await saveMemberPageRecord(*this, this, callBack, std::move(reopen), std::move(useData));
}

}  // namespace ferrowin::memberPlans
