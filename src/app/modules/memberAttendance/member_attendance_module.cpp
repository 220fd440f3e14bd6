/*
 * Adds the attendance history as a sub-page of the member lists: its route, the page that builds
 * the view around its controller, and a binding that makes the controller on first use. It also
 * gives the lists an "Attendance" action with the calendar icon.
 */
#include "app/modules/memberAttendance/member_attendance_module.h"

#include "app/modules/memberAttendance/bindings/member_attendance_binding.h"
#include "app/modules/memberAttendance/views/member_attendance_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerMemberAttendanceModule(ScreenRegistry &registry)
{
    registry.addMemberPage({.name = Routes::MEMBER_ATTENDANCE,
                            .page = nav::controllerPage<memberAttendance::MemberAttendanceView,
                                                        memberAttendance::MemberAttendanceController>(),
                            .binding = std::make_shared<memberAttendance::MemberAttendanceBinding>()},
                           MemberAction{QStringLiteral("Attendance"), theme::icons::calendar()});
}

}  // namespace ferrowin
