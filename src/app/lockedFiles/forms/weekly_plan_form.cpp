/*
 * Supplies the building blocks of the weekly plan forms: the fixed weekday list, exercise plans
 * turned into chip options, the readers for a stored plan's workouts and diet for one day, and the
 * fields that edit them. The readers and the fields use the same keys, "workout" + day and
 * "nutrition" + day. What a stored plan holds for a day therefore comes back as the starting value
 * of the field with that name, and what the field holds is saved back under that key.
 */
#include "app/lockedFiles/forms/weekly_plan_form.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/chip_group_field.h"
#include "platform/forms/validators.h"
#include "platform/json/json_text.h"
#include "platform/ui/chip_group.h"

namespace ferrowin {
// The list is a function-local static, built once on the first call, so the returned reference
// stays valid for the rest of the program.
const QStringList &planWeekdays()
{
    static const QStringList days{QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                  QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday"),
                                  QStringLiteral("Sunday")};
    return days;
}

QList<ui::ChipOption> exercisePlanChips(const QList<models::exercise_plan::ExercisePlan> &plans)
{
    QList<ui::ChipOption> chips;
    for (const auto &plan : plans) {
        ui::ChipOption chip;
        chip.value = plan.id();
        chip.label = plan.exercisePlanName();
        if (!isEmptyText(plan.profileImage()))
            chip.picture = prepareMediaPath(kProfilePictureFolder, plan.profileImage());
        chip.initials = MyTextAvatar::initialsOf(plan.exercisePlanName());
        // The colour is chosen from the first initial; a name with no initials falls back to '?'
        // so that every chip still gets a colour.
        chip.initialsColor = MyTextAvatar::colorOf(chip.initials.isEmpty() ? QChar(u'?') : chip.initials.front());
        chips.append(chip);
    }
    return chips;
}

QStringList workoutIdsOf(const models::purpose::Purpose &plan, const QString &weekday)
{
    QStringList ids;
    // A missing key or a value that is not an array gives an empty list. For example,
    // [{"_id":"a"},{"name":"x"},{"_id":5}] gives ["a"], because entries without a string "_id" are
    // skipped.
    const std::optional<nlohmann::ordered_json> day = plan.field(json::key(workoutKey(weekday)));
    if (!day || !day->is_array())
        return ids;
    for (const auto &entry : *day) {
        const auto id = entry.find("_id");
        if (id != entry.end() && id->is_string())
            ids.append(id->get<QString>());
    }
    return ids;
}

QString dietOf(const models::purpose::Purpose &plan, const QString &weekday)
{
    const std::optional<nlohmann::ordered_json> text = plan.field(json::key(nutritionKey(weekday)));
    // A missing key or a value that is not a string gives an empty QString, so the diet field
    // starts blank.
    return text && text->is_string() ? text->get<QString>() : QString();
}

forms::TextField *purposeNameField(const QString &value)
{
    return formTextField(QStringLiteral("purposeName"), QStringLiteral("Purpose Name"), value,
                         {forms::validators::required()}, QStringLiteral("Fitness/Weight Loss"));
}

forms::ChipGroupField *workoutDayField(const QString &weekday, const QList<ui::ChipOption> &options,
                                       const QStringList &selection)
{
    const QString name = workoutKey(weekday);
    auto *field = new forms::ChipGroupField(name, weekday + QStringLiteral(" Workout Plan"), options);
    // The object name is the same key the value is stored under, so the field can be found by its
    // key.
    field->setObjectName(name);
    field->setValue(selection);
    // The same workouts stand under every weekday: each chip says which day it is for.
    for (QAbstractButton *chip : field->chipGroup()->findChildren<QAbstractButton *>())
        chip->setAccessibleName(chip->accessibleName() + QStringLiteral(", ") + weekday);
    return field;
}

forms::MultiLineTextField *dietDayField(const QString &weekday, const QString &text)
{
    // The last argument gives the text box four lines.
    return formMultiLineTextField(nutritionKey(weekday), weekday + QStringLiteral(" Diet Plan"), text, 4);
}

}  // namespace ferrowin
