/*
 * Adds the birthday and anniversary screen under Routes::BIRTHDAY as a member list with a
 * side-menu entry. The page pairs BirthdayView with BirthdayController, and a lazy binding,
 * created here and held through a shared pointer, supplies the controller.
 */
#include "app/modules/birthday/birthday_module.h"

#include "app/modules/birthday/bindings/birthday_binding.h"
#include "app/modules/birthday/views/birthday_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerBirthdayModule(ScreenRegistry &registry)
{
    registry.addMemberList({.name = Routes::BIRTHDAY,
                            .page = nav::controllerPage<birthday::BirthdayView, birthday::BirthdayController>(),
                            .binding = std::make_shared<birthday::BirthdayBinding>()},
                           MenuEntry::side(QStringLiteral("birthday"), QStringLiteral("Birthday/Anniversary"),
                                           theme::icons::birthdayCake()));
}

}  // namespace ferrowin
