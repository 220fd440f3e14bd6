#pragma once

#include "schema.h"

#include <cstdint>

namespace standin {

class Club;

// The member's ledger entries that a sale of a package writes, tied to the sold subscription so
// that the ledger keeps agreeing with it: the debit of its net payable, named after the package
// and the invoice, and the credit of what was paid at the sale.

// Writes the entries of a sale of the stored subscription, both on `day`; the credit only when
// something was paid.
void recordSale(Club &club, const Json &subscription, const Json &day, std::int64_t now);

// Brings the entries of a sold subscription in line with a change of it (`before` as it was
// stored, `after` as it is now): the debit follows its net payable and package, the credit its
// paid amount and payment method, and both are deleted with it and come back with it. A
// subscription stored without a sale leaves the ledger as it is.
void followSale(Club &club, const Json &before, const Json &after, std::int64_t now);

}  // namespace standin
