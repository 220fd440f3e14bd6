/*
 * Expands the tables of a ledger entry and of the payment method embedded in it.
 */
#include "app/dataModels/member_transaction.h"

namespace ferrowin::models::member_transaction {

FERROWIN_RECORD_TABLE(TransPaymentMethod, FERROWIN_PAYMENT_METHODS_FIELDS)
FERROWIN_RECORD_TABLE(MemberTransaction, FERROWIN_MEMBER_TRANSACTION_FIELDS)

}  // namespace ferrowin::models::member_transaction
