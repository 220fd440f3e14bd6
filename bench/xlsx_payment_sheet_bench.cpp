// The payment record's export of 10,000 payments over a year: the day-by-day sheet built
// from the decoded payments and written through saveXlsx, against a bare libxlsxwriter
// loop writing the same cells into the same folder. The goal is at most 1.3 times the
// bare loop; the run prints the ratio of the two at its end.

#include "export_ratio.h"

#include "app/dataModels/payment_transaction.h"
#include "app/lockedFiles/export/spreadsheet_export.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/modules/paymentRecord/controllers/payment_sheet.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QDate>

#include <string>
#include <variant>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using ferrowin::models::payment_transaction::PaymentTransaction;

constexpr int kPayments = 10000;
constexpr int kMembers = 400;
const QString kFrom = QStringLiteral("2024-01-01");
const QString kTo = QStringLiteral("2024-12-31");

// The payments as the list holds them after its pages: every key of the record, the
// member and the method embedded, days spread over the year in the server's date order.
const ferrowin::RecordList &payments()
{
    static const ferrowin::RecordList records = [] {
        const char *methods[] = {"Cash", "UPI", "Card", "Bank Transfer"};
        ferrowin::RecordList list;
        list.reserve(kPayments);
        const QDate first(2024, 1, 1);
        for (int n = 0; n < kPayments; ++n) {
            const int m = n % kMembers;
            Json member = ferrowin::models::payment_transaction::MemberId().toJson();
            member["_id"] = "66" + std::to_string(100000 + m);
            member["memberName"] = "Member " + std::to_string(m);
            member["memberFavourOf"] = "S/O";
            member["memberFavourName"] = "Parent " + std::to_string(m);
            member["countryCode"] = "91";
            member["memberContact"] = std::to_string(9800000000LL + m);
            member["regNo"] = "GYM" + std::to_string(m);
            member["memberDob"] = "1990-0" + std::to_string(1 + m % 9) + "-15T00:00:00.000Z";
            member["memberAddress"] = "House " + std::to_string(m) + ", MG Road, Pune";
            member["memberDocuments"] = Json::array();
            Json payment = PaymentTransaction().toJson();
            payment["_id"] = "77" + std::to_string(100000 + n);
            payment["memberId"] = std::move(member);
            payment["transDate"] =
                first.addDays(n * 366 / kPayments).toString(Qt::ISODate).toStdString() + "T00:00:00.000Z";
            payment["transAmount"] = 500 + (n % 37) * 12.5;
            payment["transDescription"] = "Payment for INV-" + std::to_string(n);
            payment["transType"] = "Credit";
            payment["transSource"] = "Subscription";
            payment["status"] = 1;
            if (n % 10 == 0)
                payment["transPaymentMethod"] = nullptr;
            else
                payment["transPaymentMethod"] = {{"_id", "88" + std::to_string(n % 4)},
                                                 {"methodName", methods[n % 4]},
                                                 {"remarks", ""},
                                                 {"status", 1},
                                                 {"createdAt", "2024-01-01T00:00:00.000Z"},
                                                 {"updatedAt", "2024-01-01T00:00:00.000Z"}};
            list.append(std::make_shared<const PaymentTransaction>(PaymentTransaction::fromJson(payment)));
        }
        return list;
    }();
    return records;
}

void BM_PaymentSheetExport(benchmark::State &state)
{
    const ferrowin::RecordList &list = payments();
    for (auto _ : state) {
        ferrowin::paymentRecord::PaymentSheet sheet =
            ferrowin::paymentRecord::paymentSheet(list, kFrom, kTo, QStringLiteral("Payment Record"));
        QCoro::waitFor(ferrowin::saveXlsx(std::move(sheet.rows), QStringLiteral("Payment_Record")));
        bench::expectOneExportThenRemove(state);
    }
}
BENCHMARK(BM_PaymentSheetExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sheet alone, without the file: the part of the export that is the screen's own.
void BM_PaymentSheetBuild(benchmark::State &state)
{
    const ferrowin::RecordList &list = payments();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ferrowin::paymentRecord::paymentSheet(list, kFrom, kTo, QStringLiteral("Payment Record")));
}
BENCHMARK(BM_PaymentSheetBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cells of the same sheet, ready for the writer: texts as UTF-8, numbers as numbers.
using BareCell = std::variant<std::string, double>;
const std::vector<std::vector<BareCell>> &bareCells()
{
    static const std::vector<std::vector<BareCell>> cells = [] {
        std::vector<std::vector<BareCell>> rows;
        for (const auto &row :
             ferrowin::paymentRecord::paymentSheet(payments(), kFrom, kTo, QStringLiteral("Payment Record")).rows) {
            std::vector<BareCell> line;
            for (const ferrowin::SheetCell &cell : row) {
                if (const auto *text = std::get_if<QString>(&cell))
                    line.emplace_back(text->toStdString());
                else if (const auto *whole = std::get_if<qint64>(&cell))
                    line.emplace_back(double(*whole));
                else
                    line.emplace_back(std::get<double>(cell));
            }
            rows.push_back(std::move(line));
        }
        return rows;
    }();
    return cells;
}

void BM_BareLibxlsxwriter(benchmark::State &state)
{
    const auto &rows = bareCells();
    bench::runBareLoop(state, [&rows](lxw_worksheet *sheet) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                const BareCell &cell = rows[row][column];
                if (const auto *number = std::get_if<double>(&cell))
                    worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), *number, nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                           std::get<std::string>(cell).c_str(), nullptr);
            }
        }
    });
}
BENCHMARK(BM_BareLibxlsxwriter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Built before the timing starts: the decode is not part of the export.
    return bench::runAgainstBareLoop(argc, argv, "BM_PaymentSheetExport", "payment sheet export", [] {
        payments();
        bareCells();
    });
}
