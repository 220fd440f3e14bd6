#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::payment_methods {

// A payment method; the method snapshots inside ledger entries and payments have the same keys.
// clang-format off
#define FERROWIN_PAYMENT_METHODS_FIELDS(F)      \
    F(id, "_id", kind::Text)                    \
    F(methodName, "methodName", kind::Text)     \
    F(remarks, "remarks", kind::Text)           \
    F(status, "status", kind::Integer)          \
    F(createdAt, "createdAt", kind::DateTime)   \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class PaymentMethods final : public Record {
    FERROWIN_RECORD(PaymentMethods, FERROWIN_PAYMENT_METHODS_FIELDS)
};

inline constexpr kit::ListConverter<PaymentMethods> paymentMethodsFromJson{};

}  // namespace ferrowin::models::payment_methods
