/*
 * Builds the attendance screen: a scaffold with the tab bar as app bar, the list as body and the
 * filter panel as end drawer, which the list's filter button opens through controller.scaffoldKey
 * once the constructor attaches it. The drawer's date field and the controller's chosen day are
 * kept in step both ways, with two flags: m_showing stops the field's echo of the chosen day from
 * counting as a pick, and m_picking stops the change a pick causes from rewriting what the user is
 * typing.
 */
#include "app/modules/attendance/views/attendance_view.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/attendance/controllers/attendance_controller.h"
#include "app/theme/icon_catalogue.h"
#include "platform/services/timers.h"
#include "platform/ui/date_edit.h"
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
          // With no scaffold attached to the key the tap does nothing.
          if (ui::Scaffold *frame = controller.scaffoldKey.currentState())
              frame->endDrawer().open();
      }))
{
    // A save left unfinished elsewhere must not keep this screen's buttons busy.
    controller.clearSubmitting();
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
    // The field starts empty; showChosenDay fills it before the change handler is connected.
    m_day = formDateField(QStringLiteral("filter_date"), QStringLiteral("Date Range"), QDate());
    m_day->setParent(filters);
    filters->column()->addWidget(m_day);
    filters->addDivider();
    filters->column()->addStretch(1);
    showChosenDay();
    connect(m_day, &forms::Field::valueChanged, this, [this](const QVariant &value) {
        if (m_showing)
            return;
        const QDate day = value.toDate();
        // What the user left in the picker stays as it is, an emptied one too (the
        // chosen day is today then), so that typing over it is not interrupted.
        m_picking = true;
        // An invalid date, as from a cleared picker, is passed as no day, which the controller
        // stores as today.
        m_controller.chooseDay(day.isValid() ? std::optional<QDate>(day) : std::nullopt);
        m_picking = false;
    });
    connect(&m_controller.chosenDay(), &state::ObservableBase::changed, this, &AttendanceView::showChosenDay);
    return filters;
}

// The upper bound is recomputed from the clock on each call, so after midnight the new day can be
// picked; the null lower date leaves the start open.
void AttendanceView::showChosenDay()
{
    if (m_picking)
        return;
    m_showing = true;
    const QDate today = services::Timers::now().date();
    m_day->dateEdit()->setDateRange(QDate(), today);
    // The controller's day string is turned into the picker's date; m_showing makes the resulting
    // valueChanged return at once.
    m_day->setValue(myNowDateForFilter(m_controller.selectedDay()).date());
    m_showing = false;
}

}  // namespace ferrowin::attendance
