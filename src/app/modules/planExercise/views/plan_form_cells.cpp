/*
 * Adds one exercise's cells to the plan form's grid: a full-width tick line, then one text field
 * each for set, rep, tempo and rest. Cells go onto the caller's vector, so a form calls
 * appendExerciseBlock once per exercise and the grid lays the blocks out in that order. Every
 * field name joins a prefix to the exercise's id, which keeps each exercise's values apart when
 * the form is read.
 */
#include "app/modules/planExercise/views/plan_form_cells.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/modules/planExercise/views/plan_exercise_rows.h"
#include "platform/forms/fields.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/responsive_grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>

namespace ferrowin::planExercise {
namespace {

// The tick box and the exercise's name on one line; a press on the name ticks the box
// too, as on the caption of any check box.
class ExerciseTickLine : public QWidget {
public:
    ExerciseTickLine(const models::exercise::Exercise &exercise, bool ticked)
    {
        setObjectName(QStringLiteral("exerciseBlock_") + exercise.id());
        setAccessibleName(exercise.exerciseName());
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // The box's caption is left empty because the label beside it shows the name; the field is
        // named by the id alone.
        m_box = formCheckboxField(exercise.id(), QString(), ticked);
        m_box->setParent(this);
        m_box->checkBox()->setAccessibleName(exercise.exerciseName());
        line->addWidget(m_box, 0, Qt::AlignVCenter);
        line->addWidget(exerciseNameLabel(exercise.exerciseName(), QStringLiteral("exerciseName"), this), 1,
                        Qt::AlignVCenter);
        ui::presentAsPressable(this, [this] { m_box->checkBox()->toggle(); });
    }

protected:
    // Only a left-button release that ends inside the line toggles; a release dragged outside, or
    // one of another button, goes to the default handling.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        m_box->checkBox()->toggle();
        event->accept();
    }

private:
    forms::CheckboxField *m_box = nullptr;
};

}  // namespace

void appendExerciseBlock(std::vector<ui::GridCell *> &cells, const models::exercise::Exercise &exercise,
                         const models::exercise_plan::ExercisePlanElement *entry)
{
    const QString id = exercise.id();
    // The box starts ticked exactly when the plan has an entry for this exercise.
    cells.push_back(new ui::OnePart(new ExerciseTickLine(exercise, entry != nullptr)));
    const struct {
        const char *prefix;
        const char *caption;
        QString value;
    } figures[] = {
        {"set", "Set", entry ? entry->exerciseSet() : QString()},
        {"rep", "Rep", entry ? entry->exerciseRep() : QString()},
        {"tempo", "Tempo", entry ? entry->exerciseTempo() : QString()},
        {"rest", "Rest", entry ? entry->exerciseRest() : QString()},
    };
    // For an id "abc" this makes fields named "setabc", "repabc", "tempoabc" and "restabc"; with
    // no entry each one starts empty.
    for (const auto &figure : figures) {
        forms::TextField *field =
            formTextField(QString::fromLatin1(figure.prefix) + id, QString::fromLatin1(figure.caption), figure.value);
        // Every exercise has these four: each says whose it is.
        field->lineEdit()->setAccessibleName(QString::fromLatin1(figure.caption) + QStringLiteral(" for ")
                                             + exercise.exerciseName());
        cells.push_back(new ui::FourPart(field));
    }
}

}  // namespace ferrowin::planExercise
