#pragma once

#include "app/dataModels/member_transaction.h"

#include <QList>
#include <QString>

namespace ferrowin::memberAccounts {

// What the member owes: the amounts of every entry that is not a "Credit" minus those of
// the credits, brought to three decimals. Positive means money is due.
double ledgerBalance(const QList<models::member_transaction::MemberTransaction> &entries);

// The balance once one more entry of this type and amount is booked: a "Credit" lowers it,
// any other type raises it, counted as ledgerBalance counts, so it is the figure the
// ledger shows once the entry is stored.
double balanceAfterEntry(double balance, const QString &transType, double amount);

}  // namespace ferrowin::memberAccounts
