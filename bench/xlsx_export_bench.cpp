// Exporting 10,000 rows of 12 text cells through saveXlsx, against a bare libxlsxwriter
// loop writing the same cells into the same folder. The goal is at most 1.3 times the
// bare loop; the run prints the ratio of the two at its end.

#include "export_ratio.h"

#include "app/lockedFiles/export/spreadsheet_export.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 12;

// A payment list as a list screen prepares it: every row's texts differ.
const std::vector<std::vector<std::string>> &cellTexts()
{
    static const std::vector<std::vector<std::string>> texts = [] {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(kRows);
        for (int row = 0; row < kRows; ++row) {
            const std::string n = std::to_string(row);
            rows.push_back({"Member number " + n, "98765" + std::to_string(10000 + row), "GYM" + n, "2024-03-05",
                            "Monthly plan " + std::to_string(row % 12), "1180." + n, "UPI",
                            "Cash desk " + std::to_string(row % 7), "Received by Asha", "Renewal " + n,
                            "House " + n + ", MG Road, Pune", "Note for row " + n});
        }
        return rows;
    }();
    return texts;
}

ferrowin::SheetRows sheetRows()
{
    ferrowin::SheetRows rows;
    rows.reserve(kRows);
    for (const auto &texts : cellTexts()) {
        std::vector<ferrowin::SheetCell> cells;
        cells.reserve(kColumns);
        for (const std::string &text : texts)
            cells.emplace_back(QString::fromStdString(text));
        rows.push_back(std::move(cells));
    }
    return rows;
}

void BM_SaveXlsx(benchmark::State &state)
{
    const ferrowin::SheetRows rows = sheetRows();
    for (auto _ : state) {
        // Copying the rows shares their texts; the export owns its copy as callers' do.
        QCoro::waitFor(ferrowin::saveXlsx(rows, QStringLiteral("Payments")));
        bench::expectOneExportThenRemove(state);
    }
}
BENCHMARK(BM_SaveXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareLibxlsxwriter(benchmark::State &state)
{
    bench::runBareLoop(state, [](lxw_worksheet *sheet) {
        const auto &rows = cellTexts();
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), rows[row][column].c_str(), nullptr);
    });
}
BENCHMARK(BM_BareLibxlsxwriter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return bench::runAgainstBareLoop(argc, argv, "BM_SaveXlsx", "saveXlsx");
}
