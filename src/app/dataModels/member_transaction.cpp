#include "app/dataModels/member_transaction.h"

namespace ferrowin::models::member_transaction {

FERROWIN_RECORD_TABLE(TransPaymentMethod, FERROWIN_PAYMENT_METHODS_FIELDS)
FERROWIN_RECORD_TABLE(MemberTransaction, FERROWIN_MEMBER_TRANSACTION_FIELDS)

QList<MemberTransaction> memberTransactionFromJson(std::string_view json)
{
    return kit::listFromJson<MemberTransaction>(json);
}

QList<MemberTransaction> memberTransactionFromJson(simdjson::dom::element docs)
{
    return kit::readList<MemberTransaction>(docs);
}

}  // namespace ferrowin::models::member_transaction
