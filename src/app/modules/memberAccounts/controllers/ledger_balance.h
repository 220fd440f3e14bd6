#pragma once

#include "app/dataModels/member_transaction.h"

#include <QList>

namespace ferrowin::memberAccounts {

// What the member owes: the amounts of every entry that is not a "Credit" minus those of
// the credits, brought to three decimals. Positive means money is due.
double ledgerBalance(const QList<models::member_transaction::MemberTransaction> &entries);

}  // namespace ferrowin::memberAccounts
