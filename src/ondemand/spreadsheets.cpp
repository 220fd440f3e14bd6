// Spreadsheets, on demand: the workbook writer brings its compression and cryptography
// libraries with it.

#include "app/lockedFiles/spreadsheet_cells.h"

#include <xlsxwriter.h>

extern "C" __attribute__((visibility("default"))) void ferrowinEncodeWorkbook(const ferrowin::SheetRows &rows,
                                                                              const QByteArray &path,
                                                                              const QString &sheetName, QString *error)
{
    error->clear();
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook) {
        *error = QStringLiteral("the file could not be created");
        return;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_error cellError = LXW_NO_ERROR;
    for (std::size_t row = 0; row < rows.size() && cellError == LXW_NO_ERROR; ++row) {
        const auto &cells = rows[row];
        for (std::size_t column = 0; column < cells.size() && cellError == LXW_NO_ERROR; ++column) {
            const auto r = lxw_row_t(row);
            const auto c = lxw_col_t(column);
            if (const auto *number = std::get_if<double>(&cells[column]))
                cellError = worksheet_write_number(sheet, r, c, *number, nullptr);
            else if (const auto *whole = std::get_if<qint64>(&cells[column]))
                cellError = worksheet_write_number(sheet, r, c, double(*whole), nullptr);
            else
                cellError =
                    worksheet_write_string(sheet, r, c, std::get<QString>(cells[column]).toUtf8().constData(), nullptr);
        }
    }
    const lxw_error closeError = workbook_close(workbook);
    const lxw_error failure = cellError != LXW_NO_ERROR ? cellError : closeError;
    if (failure != LXW_NO_ERROR)
        *error = QString::fromUtf8(lxw_strerror(failure));
}
