#pragma once

#include <QWidget>

class QStackedLayout;
class QStackedWidget;
class QToolButton;

namespace ferrowin {

class AddNewButton;

namespace ui {
class Scaffold;
}

namespace planExercise {

class PlanExerciseController;

// The plans and exercises screen: the skeleton until the first load has the exercises,
// then the tab header over the two searchable lists (which do not swipe) and the floating
// "Add New" button for the shown tab, drawn as a placeholder while that tab loads.
class PlanExerciseView : public QWidget {
    Q_OBJECT
public:
    explicit PlanExerciseView(PlanExerciseController &controller, QWidget *parent = nullptr);

    ui::Scaffold *scaffold() const { return m_scaffold; }
    QToolButton *addNewButton() const;
    bool showsSkeleton() const;

private:
    void showSelectedTab();
    void followPageLoading();

    PlanExerciseController &m_controller;
    QStackedLayout *m_stack;
    QWidget *m_skeleton;
    ui::Scaffold *m_scaffold;
    QStackedWidget *m_tabs;
    AddNewButton *m_addNew;
};

}  // namespace planExercise
}  // namespace ferrowin
