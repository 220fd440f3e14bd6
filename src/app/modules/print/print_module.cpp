/*
 * Registers the print page under Routes::PRINT as a member page, pairing PrintView with
 * PrintController and a PrintBinding that makes the controller when first asked.
 */
#include "app/modules/print/print_module.h"

#include "app/modules/print/bindings/print_binding.h"
#include "app/modules/print/views/print_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"

namespace ferrowin {

void registerPrintModule(ScreenRegistry &registry)
{
    registry.addMemberPage({.name = Routes::PRINT,
                            .page = nav::controllerPage<print::PrintView, print::PrintController>(),
                            .binding = std::make_shared<print::PrintBinding>()});
}

}  // namespace ferrowin
