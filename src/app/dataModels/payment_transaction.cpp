/*
 * Defines the field tables and readers of a payment row, its embedded member and its embedded
 * payment method.
 */
#include "app/dataModels/payment_transaction.h"

namespace ferrowin::models::payment_transaction {

FERROWIN_RECORD_TABLE(MemberId, FERROWIN_MEMBER_INFO_FIELDS)
FERROWIN_RECORD_TABLE(TransPaymentMethod, FERROWIN_PAYMENT_METHODS_FIELDS)
FERROWIN_RECORD_TABLE(PaymentTransaction, FERROWIN_PAYMENT_TRANSACTION_FIELDS)

}  // namespace ferrowin::models::payment_transaction
