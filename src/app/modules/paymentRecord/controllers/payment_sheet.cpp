/*
 * Turns a list of payment transactions into spreadsheet rows grouped by day, with day totals, a
 * grand total and a payment count. It first puts each payment into one slot per calendar day of
 * the range. It then walks the slots in date order. For each day that has payments it writes a
 * date row, the payments with serials restarting at 1, and a day-total row. Payment, date and
 * total rows are nine cells wide, while the title and header rows are shorter.
 */
#include "app/modules/paymentRecord/controllers/payment_sheet.h"

#include "app/dataModels/payment_transaction.h"
#include "app/lockedFiles/values/date_time_handler.h"

#include <QDate>

#include <vector>

namespace ferrowin::paymentRecord {
namespace {

using models::payment_transaction::PaymentTransaction;

// The nine columns are serial, registration number, name, contact, age, address, description,
// payment and mode, matching the header row.
constexpr int kColumns = 9;

std::vector<SheetCell> blankRow()
{
    return std::vector<SheetCell>(kColumns, QString());
}

// Gives myNowDateForUser the "yyyy-MM-dd" text it takes.
QString shownDay(QDate day)
{
    return myNowDateForUser(day.toString(QStringLiteral("yyyy-MM-dd")));
}

// The name cell joins the name, the favour-of text and the favour name with single spaces. The age
// cell is yearsUntil from the date of birth to today followed by " Yrs". A payment with no method
// leaves the mode cell blank.
std::vector<SheetCell> paymentRow(qint64 serial, const PaymentTransaction &payment, QDate today)
{
    const auto &member = payment.memberId();
    const auto &method = payment.transPaymentMethod();
    return {serial,
            member.regNo(),
            member.memberName() + u' ' + member.memberFavourOf() + u' ' + member.memberFavourName(),
            member.countryCode() + member.memberContact(),
            QString::number(yearsUntil(member.memberDob(), today)) + QStringLiteral(" Yrs"),
            member.memberAddress(),
            payment.transDescription(),
            payment.transAmount(),
            method ? method->methodName() : QString()};
}

}  // namespace

PaymentSheet paymentSheet(const RecordList &payments, const QString &fromDate, const QString &toDate,
                          const QString &title)
{
    const QDate first = myNowDateForFilter(fromDate).date();
    const QDate last = myNowDateForFilter(toDate).date();
    // Both ends count, so an end two days after the start gives 3 days, and an end before the
    // start gives 0 or fewer.
    const qint64 days = first.daysTo(last) + 1;

    // Each day's payments in list order, found in one pass rather than a pass per day.
    std::vector<std::vector<const PaymentTransaction *>> byDay(std::size_t(qMax<qint64>(days, 0)));
    for (const auto &record : payments) {
        const auto &payment = static_cast<const PaymentTransaction &>(*record);
        // A payment one day after the start goes into slot 1; any offset outside 0 to days-1
        // leaves it out of the sheet and the sums.
        const qint64 offset = first.daysTo(payment.transDate().date());
        if (offset >= 0 && offset < days)
            byDay[std::size_t(offset)].push_back(&payment);
    }

    const QDate today = currentDateTime().date();
    PaymentSheet sheet;
    // The reserve covers one row per payment plus the title, header, blank and total rows; day
    // rows and day-total rows may grow the vector further.
    sheet.rows.reserve(std::size_t(payments.size()) + 4);
    sheet.rows.push_back({QString(), QString(), title});
    sheet.rows.push_back({QString(), QString(),
                          myNowDateForUser(fromDate) + QStringLiteral(" to ") + myNowDateForUser(toDate),
                          QStringLiteral("Contact"), QStringLiteral("Age"), QStringLiteral("Address"),
                          QStringLiteral("Description"), QStringLiteral("Payment"), QStringLiteral("Mode")});
    // Walking the slots by offset keeps the days in date order, whatever order the list had.
    for (std::size_t offset = 0; offset < byDay.size(); ++offset) {
        const auto &dayPayments = byDay[offset];
        if (dayPayments.empty())
            continue;
        std::vector<SheetCell> dayRow = blankRow();
        dayRow[1] = shownDay(first.addDays(qint64(offset)));
        sheet.rows.push_back(std::move(dayRow));
        double dayTotal = 0;
        qint64 serial = 0;
        for (const PaymentTransaction *payment : dayPayments) {
            sheet.rows.push_back(paymentRow(++serial, *payment, today));
            dayTotal += payment->transAmount();
        }
        std::vector<SheetCell> totalRow = blankRow();
        totalRow[2] = QStringLiteral("DAY TOTAL");
        // Column 7 is the "Payment" column, so the day total sits under the amounts.
        totalRow[7] = dayTotal;
        sheet.rows.push_back(std::move(totalRow));
        sheet.total += dayTotal;
        // The serial has reached the day's payment count, so adding it counts exactly the payment
        // rows written.
        sheet.count += int(serial);
    }
    sheet.rows.push_back(blankRow());
    std::vector<SheetCell> totalRow = blankRow();
    // The grand total's label goes in column 1, where the day rows hold the date, and not in
    // column 2, where "DAY TOTAL" sits.
    totalRow[1] = QStringLiteral("TOTAL");
    totalRow[7] = sheet.total;
    sheet.rows.push_back(std::move(totalRow));
    return sheet;
}

}  // namespace ferrowin::paymentRecord
