#include "app/dataModels/payment_methods.h"

namespace ferrowin::models::payment_methods {

FERROWIN_RECORD_TABLE(PaymentMethods, FERROWIN_PAYMENT_METHODS_FIELDS)

QList<PaymentMethods> paymentMethodsFromJson(std::string_view json)
{
    return kit::listFromJson<PaymentMethods>(json);
}

QList<PaymentMethods> paymentMethodsFromJson(simdjson::dom::element docs)
{
    return kit::readList<PaymentMethods>(docs);
}

}  // namespace ferrowin::models::payment_methods
