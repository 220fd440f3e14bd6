#pragma once

#include "app/lockedFiles/export/spreadsheet_export.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"

#include <QString>

namespace ferrowin::paymentRecord {

// The payment record's spreadsheet with what it adds up to.
struct PaymentSheet {
    SheetRows rows;
    double total = 0;  // the sum of the day totals, unrounded
    int count = 0;     // the payment rows written
};

// The sheet of payments (PaymentTransaction records, in list order) over the days from
// fromDate to toDate ("y-MM-dd"; an empty or unreadable end stands for today), both
// included: the title row, the header, one block per day that holds payments (the day,
// its payments with serials from 1, its "DAY TOTAL"), a blank row and the "TOTAL".
// A payment belongs to the day of its stored calendar date; days are counted as
// calendar dates, so a change of daylight saving time in the range neither skips nor
// repeats a day. Payments outside the range are left out of the sheet and its sums; an
// end before the start gives no day at all.
PaymentSheet paymentSheet(const RecordList &payments, const QString &fromDate, const QString &toDate,
                          const QString &title);

}  // namespace ferrowin::paymentRecord
