/*
 * Builds the list rows for both tabs. A plan row shows a picture or initials, the plan's name, its
 * entry count and an edit button for tab 0. An exercise row shows a picture, the name in bold, the
 * description and an edit button for tab 1. Each row gets its card layout from listRowLayout.
 * exerciseNameLabel sits outside the anonymous namespace, so other code can call it.
 */
#include "app/modules/planExercise/views/plan_exercise_rows.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/modules/planExercise/controllers/plan_exercise_controller.h"
#include "platform/ui/fit_text_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::planExercise {
namespace {

constexpr int kAvatarSize = 40;
constexpr int kNameSize = 16;

QWidget *leadingPicture(const QString &pictureName, const QString &name, QWidget *parent)
{
    return profilePictureOrInitials(kProfilePictureFolder, pictureName, name, kAvatarSize, parent);
}

// Any count below 2 takes the singular: 0 gives "0 Exercise", 1 gives "1 Exercise" and 3 gives "3
// Exercises".
QString exerciseCount(qsizetype count)
{
    return QString::number(count) + (count < 2 ? QStringLiteral(" Exercise") : QStringLiteral(" Exercises"));
}

}  // namespace

ui::FitTextLabel *exerciseNameLabel(const QString &name, const QString &objectName, QWidget *parent)
{
    auto *label = new ui::FitTextLabel(name, kNameSize, kNameSize, parent);
    label->setObjectName(objectName);
    label->setAccessibleName(name);
    // The label's own font is copied and made bold, so its size and family stay as they were.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

PlanExerciseTab1Display::PlanExerciseTab1Display(PlanExerciseController &controller,
                                                 const models::exercise_plan::ExercisePlan &plan, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("exercisePlanRow"), plan.exercisePlanName(),
                                       leadingPicture(plan.profileImage(), plan.exercisePlanName(), this),
                                       editRecordButton(controller, &controller, 0, plan.id(), this));
    lines->addWidget(listRowTitle(plan.exercisePlanName(), this));
    auto *figures = new QHBoxLayout;
    figures->addWidget(
        listRowFigure(exerciseCount(plan.exercisePlan().size()), QStringLiteral("rowExerciseCount"), this));
    figures->addStretch(1);
    lines->addLayout(figures);
}

PlanExerciseTab2Display::PlanExerciseTab2Display(PlanExerciseController &controller,
                                                 const models::exercise::Exercise &exercise, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("exerciseRow"), exercise.exerciseName(),
                                       leadingPicture(exercise.profileImage(), exercise.exerciseName(), this),
                                       editRecordButton(controller, &controller, 1, exercise.id(), this));
    lines->addWidget(exerciseNameLabel(exercise.exerciseName(), QStringLiteral("rowTitle"), this));
    auto *description = new ui::FitTextLabel(exercise.exerciseDescription(), 14, 8, this);
    description->setObjectName(QStringLiteral("rowDescription"));
    // The full description is given to screen readers even when the visible text is cut short.
    description->setAccessibleName(exercise.exerciseDescription());
    lines->addWidget(description);
}

}  // namespace ferrowin::planExercise
