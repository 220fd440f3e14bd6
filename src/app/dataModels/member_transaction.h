#pragma once

#include "app/dataModels/payment_methods.h"
#include "app/dataModels/record_kit.h"

namespace ferrowin::models::member_transaction {

// clang-format off
// The ledger keys that the payment rows share; only "memberId" and the place of
// "transPaymentMethod" differ between the two.
#define FERROWIN_TRANSACTION_AMOUNT_FIELDS(F)                 \
    F(transDate, "transDate", kind::DateTime)                 \
    F(transAmount, "transAmount", kind::Real)                 \
    F(transDescription, "transDescription", kind::Text)       \
    F(transType, "transType", kind::Text)                     \
    F(transSource, "transSource", kind::Text)

#define FERROWIN_TRANSACTION_TAIL_FIELDS(F)                   \
    F(entryType, "entryType", kind::Text)                     \
    F(profileImage, "profileImage", kind::Text)               \
    F(status, "status", kind::Integer)                        \
    F(createdAt, "createdAt", kind::DateTime)                 \
    F(updatedAt, "updatedAt", kind::DateTime)

#define FERROWIN_MEMBER_TRANSACTION_FIELDS(F)                                                  \
    F(id, "_id", kind::Text)                                                                   \
    F(memberId, "memberId", kind::Text)                                                        \
    FERROWIN_TRANSACTION_AMOUNT_FIELDS(F)                                                      \
    F(transPaymentMethod, "transPaymentMethod", kind::Nullable<kind::Nested<TransPaymentMethod>>) \
    FERROWIN_TRANSACTION_TAIL_FIELDS(F)
// clang-format on

// The payment method of a credit as the server embeds it.
class TransPaymentMethod final : public Record {
    FERROWIN_RECORD(TransPaymentMethod, FERROWIN_PAYMENT_METHODS_FIELDS)
};

// One entry of a member's ledger.
class MemberTransaction final : public Record {
    FERROWIN_RECORD(MemberTransaction, FERROWIN_MEMBER_TRANSACTION_FIELDS)
};

inline constexpr kit::ListConverter<MemberTransaction> memberTransactionFromJson{};

}  // namespace ferrowin::models::member_transaction
