/*
 * Adds the payment record screen to the shell with its route, a page that builds PaymentRecordView
 * over a PaymentRecordController, the lazy binding that makes that controller on first use, and an
 * entry in the side menu.
 */
#include "app/modules/paymentRecord/payment_record_module.h"

#include "app/modules/paymentRecord/bindings/payment_record_binding.h"
#include "app/modules/paymentRecord/views/payment_record_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerPaymentRecordModule(ScreenRegistry &registry)
{
    registry.addShellPage(
        {.name = Routes::PAYMENT_RECORD,
         .page = nav::controllerPage<paymentRecord::PaymentRecordView, paymentRecord::PaymentRecordController>(),
         .binding = std::make_shared<paymentRecord::PaymentRecordBinding>()},
        MenuEntry::side(QStringLiteral("paymentRecord"), QStringLiteral("Payment Record"),
                        theme::icons::currencyUsd()));
}

}  // namespace ferrowin
