#include "app/modules/memberAccounts/controllers/ledger_balance.h"

#include "app/lockedFiles/values/money.h"

#include <cmath>
#include <cstdint>

namespace ferrowin::memberAccounts {
namespace {

std::int64_t thousandthsOf(double amount)
{
    return std::llround(toThreeDecimals(amount) * 1000.0);
}

std::int64_t signedThousandths(const QString &transType, double amount)
{
    const std::int64_t thousandths = thousandthsOf(amount);
    return transType == u"Credit" ? -thousandths : thousandths;
}

double fromThousandths(std::int64_t thousandths)
{
    return toThreeDecimals(static_cast<double>(thousandths) / 1000.0);
}

}  // namespace

double ledgerBalance(const QList<models::member_transaction::MemberTransaction> &entries)
{
    // Counted in whole thousandths: adding hundreds of amounts such as 0.1 as doubles
    // drifts, a sum of whole numbers does not.
    std::int64_t thousandths = 0;
    for (const auto &entry : entries)
        thousandths += signedThousandths(entry.transType(), entry.transAmount());
    return fromThousandths(thousandths);
}

double balanceAfterEntry(double balance, const QString &transType, double amount)
{
    return fromThousandths(thousandthsOf(balance) + signedThousandths(transType, amount));
}

}  // namespace ferrowin::memberAccounts
