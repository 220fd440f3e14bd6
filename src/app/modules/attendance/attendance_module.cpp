/*
 * Registers the attendance screen as one shell page: its route, a page that builds the attendance
 * view on its controller, a binding that makes that controller when it is first needed, and a
 * side-menu entry with its label and calendar icon.
 */
#include "app/modules/attendance/attendance_module.h"

#include "app/modules/attendance/bindings/attendance_binding.h"
#include "app/modules/attendance/views/attendance_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerAttendanceModule(ScreenRegistry &registry)
{
    registry.addShellPage(
        {.name = Routes::ATTENDANCE,
         .page = nav::controllerPage<attendance::AttendanceView, attendance::AttendanceController>(),
         .binding = std::make_shared<attendance::AttendanceBinding>()},
        MenuEntry::side(QStringLiteral("attendance"), QStringLiteral("Attendance"), theme::icons::calendar()));
}

}  // namespace ferrowin
