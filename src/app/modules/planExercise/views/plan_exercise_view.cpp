/*
 * Builds the plans and exercises screen as a stacked layout that shows either a skeleton loader or
 * a scaffold. The scaffold carries the tab bar as its app bar and a body with the two lists in a
 * stacked widget, under a floating add button. The controller's selectedTab picks the shown list,
 * and its isPageLoading picks skeleton or scaffold. Both handlers also run once at the end of the
 * constructor, so the first view matches the controller before any change fires.
 */
#include "app/modules/planExercise/views/plan_exercise_view.h"

#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/lists/add_new_button.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/planExercise/controllers/plan_exercise_controller.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/skeleton.h"

#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ferrowin::planExercise {

PlanExerciseView::PlanExerciseView(PlanExerciseController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_stack(new QStackedLayout(this)),
      m_skeleton(buildSkeletonLoader()),
      m_scaffold(new ui::Scaffold),
      m_tabs(new QStackedWidget)
{
    setObjectName(QStringLiteral("planExerciseView"));
    setAccessibleName(QStringLiteral("Plan & Exercise"));
    m_skeleton->setObjectName(QStringLiteral("planExerciseSkeleton"));
    // The skeleton is added first, so it is the layout's current widget until followPageLoading
    // sets the page.
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("planExerciseScaffold"));
    m_scaffold->setAppBar(new MyTabBar(controller, true), MyTabBar::kPreferredHeight);
    auto *body = new QWidget;
    m_tabs->setObjectName(QStringLiteral("planExerciseTabs"));
    ui::presentAsGroup(m_tabs);
    // The order fixes the indices that showSelectedTab uses: plans at 0, exercises at 1.
    m_tabs->addWidget(new MyTab1DisplayArea(controller, true, false, {}, {}));
    m_tabs->addWidget(new MyTab2DisplayArea(controller, true, false, {}, {}));
    auto *bodyLayout = new QVBoxLayout(body);
    // The lists end above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, AddNewButton::kSize + 2 * AddNewButton::kMargin);
    bodyLayout->addWidget(m_tabs);
    // The lambda keeps a reference to the controller and reads selectedTab at press time, so the
    // form opens for whichever tab is shown then.
    m_addNew = new AddNewButton(
        controller, body, [&controller] { prepareInputForm(controller, FormMode::New, controller.selectedTab.get()); });
    m_scaffold->setBody(body);
    controller.scaffoldKey.attach(m_scaffold);

    connect(&controller.selectedTab, &state::ObservableBase::changed, this, &PlanExerciseView::showSelectedTab);
    connect(&controller.isPageLoading, &state::ObservableBase::changed, this, &PlanExerciseView::followPageLoading);
    showSelectedTab();
    followPageLoading();
}

QToolButton *PlanExerciseView::addNewButton() const
{
    return m_addNew;
}

bool PlanExerciseView::showsSkeleton() const
{
    return m_stack->currentWidget() == m_skeleton;
}

void PlanExerciseView::showSelectedTab()
{
    // Any value other than 1, such as 0 or 2, shows the first list.
    m_tabs->setCurrentIndex(m_controller.selectedTab.get() == 1 ? 1 : 0);
}

void PlanExerciseView::followPageLoading()
{
    // While loading, the skeleton hides the whole scaffold, tab bar and add button included.
    m_stack->setCurrentWidget(m_controller.isPageLoading.get() ? m_skeleton : static_cast<QWidget *>(m_scaffold));
}

}  // namespace ferrowin::planExercise
