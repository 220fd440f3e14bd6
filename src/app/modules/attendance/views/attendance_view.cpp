#include "app/modules/attendance/views/attendance_view.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/my_tab_bar.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/attendance/controllers/attendance_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"

#include <QVBoxLayout>

namespace ferrowin::attendance {

AttendanceView::AttendanceView(AttendanceController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_scaffold(new ui::Scaffold(this)),
      m_tabBar(new MyTabBar(controller, true)),
      m_list(new MyTab1DisplayArea(controller, true, true, theme::icons::filterList(), [&controller] {
          if (ui::Scaffold *frame = controller.scaffoldKey.currentState())
              frame->endDrawer().open();
      }))
{
    // A save left unfinished elsewhere must not keep this screen's buttons busy.
    if (GlobalController *global = GlobalController::find())
        global->isSubmitting.set(false);
    setObjectName(QStringLiteral("attendanceView"));
    setAccessibleName(QStringLiteral("Attendance"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("attendanceScaffold"));
    m_scaffold->setAppBar(m_tabBar, MyTabBar::kPreferredHeight);
    m_scaffold->setBody(m_list);
    m_scaffold->endDrawer().setPanelWidth(kFiltersWidth);
    m_scaffold->endDrawer().setContent(buildFilters());
    controller.scaffoldKey.attach(m_scaffold);
}

QWidget *AttendanceView::buildFilters()
{
    auto *filters = new FiltersPanel;
    filters->addDivider();
    filters->column()->addStretch(1);
    return filters;
}

}  // namespace ferrowin::attendance
