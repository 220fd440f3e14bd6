/*
 * Describes the birthday screen for the shared status-list controller: its route, view name, tabs
 * and reload rules.
 */
#include "app/modules/birthday/controllers/birthday_controller.h"

#include "app/routes/app_routes.h"

namespace ferrowin::birthday {

StatusListScreen birthdayScreen()
{
    return {.route = Routes::DASHBOARD + Routes::BIRTHDAY,
            .viewName = QStringLiteral("birthdayView"),
            .viewTitle = QStringLiteral("Birthday/Anniversary"),
            .titles = {QStringLiteral("Birthday"), QStringLiteral("Anniversary")},
            .infoTypes = {"birthday", "anniversary"},
            .tileKinds = {QStringLiteral("Active"), QStringLiteral("Active")},
            .reloadedTabs = {0, 1},
            .reloadOnTap = true};
}

}  // namespace ferrowin::birthday
