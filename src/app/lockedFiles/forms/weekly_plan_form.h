#pragma once

#include "app/dataModels/exercise_plan.h"
#include "app/dataModels/purpose.h"
#include "platform/forms/chip_group_field.h"
#include "platform/forms/fields.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ferrowin {

// What the forms of weekly plans (the club's preset goals and a member's workout plans
// and diet charts) share: the weekdays, a day's exercise plans as chips and its diet
// text, read from a stored plan and written as the record's keys.

// Monday to Sunday, the ends of the keys "workout" + day and "nutrition" + day.
const QStringList &planWeekdays();
inline QString workoutKey(const QString &weekday)
{
    return QStringLiteral("workout") + weekday;
}
inline QString nutritionKey(const QString &weekday)
{
    return QStringLiteral("nutrition") + weekday;
}

// One chip per exercise plan, in the given order: the plan's id, its name and, as its
// avatar, its picture from the folder "profilePicture" or else its initials.
QList<ui::ChipOption> exercisePlanChips(const QList<models::exercise_plan::ExercisePlan> &plans);

// The ids of the exercise plans a stored plan holds for the day, in stored order.
QStringList workoutIdsOf(const models::purpose::Purpose &plan, const QString &weekday);
// The stored plan's diet text for the day.
QString dietOf(const models::purpose::Purpose &plan, const QString &weekday);

// "purposeName", "Purpose Name", required.
forms::TextField *purposeNameField(const QString &value);
// The day's chip group "workout" + day, "<day> Workout Plan", starting from selection.
forms::ChipGroupField *workoutDayField(const QString &weekday, const QList<ui::ChipOption> &options,
                                       const QStringList &selection);
// The day's four-line text "nutrition" + day, "<day> Diet Plan".
forms::MultiLineTextField *dietDayField(const QString &weekday, const QString &text);

}  // namespace ferrowin
