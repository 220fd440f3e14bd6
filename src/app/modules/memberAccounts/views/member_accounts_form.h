#pragma once

#include "app/dataModels/member_transaction.h"

#include <optional>
#include <vector>

namespace ferrowin {
namespace ui {
class GridCell;
}

namespace memberAccounts {

class MemberAccountsController;

// The fields of the ledger entry form in their order: a new payment without `edited`, a
// correction of that stored entry with it. Only a credit takes a payment method, and
// only a new payment can be told to the member on WhatsApp.
std::vector<ui::GridCell *> ledgerFormCells(MemberAccountsController &controller,
                                            const std::optional<models::member_transaction::MemberTransaction> &edited);

}  // namespace memberAccounts
}  // namespace ferrowin
