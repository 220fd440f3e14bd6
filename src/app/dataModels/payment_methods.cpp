/*
 * Defines the field table and reader of the payment method record.
 */
#include "app/dataModels/payment_methods.h"

namespace ferrowin::models::payment_methods {

FERROWIN_RECORD_TABLE(PaymentMethods, FERROWIN_PAYMENT_METHODS_FIELDS)

}  // namespace ferrowin::models::payment_methods
