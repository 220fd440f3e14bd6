#pragma once

#include "app/dataModels/member_info.h"
#include "app/dataModels/member_transaction.h"
#include "app/dataModels/payment_methods.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::payment_transaction {

// clang-format off
#define FERROWIN_PAYMENT_TRANSACTION_FIELDS(F)                                                 \
    F(id, "_id", kind::Text)                                                                   \
    F(memberId, "memberId", kind::Nested<MemberId>)                                            \
    FERROWIN_TRANSACTION_AMOUNT_FIELDS(F)                                                      \
    FERROWIN_TRANSACTION_TAIL_FIELDS(F)                                                        \
    F(transPaymentMethod, "transPaymentMethod", kind::Nullable<kind::Nested<TransPaymentMethod>>)
// clang-format on

// The member as the server embeds it in a payment row: the member record's keys.
class MemberId final : public Record {
    FERROWIN_RECORD(MemberId, FERROWIN_MEMBER_INFO_FIELDS)
};

// The payment method of the payment as the server embeds it.
class TransPaymentMethod final : public Record {
    FERROWIN_RECORD(TransPaymentMethod, FERROWIN_PAYMENT_METHODS_FIELDS)
};

// One row of the payment record, with its member embedded.
class PaymentTransaction final : public Record {
    FERROWIN_RECORD(PaymentTransaction, FERROWIN_PAYMENT_TRANSACTION_FIELDS)
};

inline constexpr kit::ListConverter<PaymentTransaction> paymentTransactionFromJson{};

}  // namespace ferrowin::models::payment_transaction
