/*
 * Adds the members and enquiries list to the screen registry as a member list, with its top-tab
 * menu entry.
 */
#include "app/modules/registerEnquiry/register_enquiry_module.h"

#include "app/modules/registerEnquiry/bindings/register_enquiry_binding.h"
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin {

void registerRegisterEnquiryModule(ScreenRegistry &registry)
{
    // The page pairs the view with its controller, and the binding is shared by every opening of
    // the route.
    registry.addMemberList(
        {.name = Routes::REGISTER_ENQUIRY,
         .page =
             nav::controllerPage<registerEnquiry::RegisterEnquiryView, registerEnquiry::RegisterEnquiryController>(),
         .binding = std::make_shared<registerEnquiry::RegisterEnquiryBinding>()},
        MenuEntry::topTab(QStringLiteral("registerEnquiry"), QStringLiteral("Register/Enquiry"),
                          theme::icons::addressBook()));
}

}  // namespace ferrowin
