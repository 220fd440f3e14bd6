/*
 * Puts the packages and payment methods screen into the app's shell with one call, which gives the
 * registry the screen's route, its page, its binding and its menu entry.
 */
#include "app/modules/packPayments/pack_payments_module.h"

#include "app/modules/packPayments/bindings/pack_payments_binding.h"
#include "app/modules/packPayments/views/pack_payments_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerPackPaymentsModule(ScreenRegistry &registry)
{
    // The page builds PackPaymentsView over a PackPaymentsController, and the menu entry sits in
    // the "master" group under the key "packPayments".
    registry.addShellPage(
        {.name = Routes::PACK_PAYMENTS,
         .page = nav::controllerPage<packPayments::PackPaymentsView, packPayments::PackPaymentsController>(),
         .binding = std::make_shared<packPayments::PackPaymentsBinding>()},
        MenuEntry::inGroup(QStringLiteral("master"), QStringLiteral("packPayments"), QStringLiteral("Pack & Payment"),
                           theme::icons::receipt()));
}

}  // namespace ferrowin
