#include "app/modules/memberAccounts/controllers/ledger_balance.h"

#include "app/lockedFiles/money.h"

#include <cmath>
#include <cstdint>

namespace ferrowin::memberAccounts {

double ledgerBalance(const QList<models::member_transaction::MemberTransaction> &entries)
{
    // Counted in whole thousandths: adding hundreds of amounts such as 0.1 as doubles
    // drifts, a sum of whole numbers does not.
    std::int64_t thousandths = 0;
    for (const auto &entry : entries) {
        const std::int64_t amount = std::llround(toThreeDecimals(entry.transAmount()) * 1000.0);
        thousandths += entry.transType() == u"Credit" ? -amount : amount;
    }
    return toThreeDecimals(static_cast<double>(thousandths) / 1000.0);
}

}  // namespace ferrowin::memberAccounts
