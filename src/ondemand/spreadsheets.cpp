// Spreadsheets, on demand: the workbook writer brings its compression and cryptography
// libraries with it.

#include "app/lockedFiles/export/spreadsheet_cells.h"

#include "platform/services/input_bounds.h"

#include <xlsxwriter.h>

namespace {

bool isDirectionControl(char16_t unit)
{
    return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

// A text as a cell holds it: the control characters the file format forbids (all below a
// blank but the tab and the line ends) become U+FFFD, direction controls are left out, and a
// text longer than a cell holds is cut, its end marked with an ellipsis.
QByteArray cellText(const QString &text)
{
    QString shown;
    shown.reserve(std::min<qsizetype>(text.size(), ferrowin::bounds::kSpreadsheetCellCharacters));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (isDirectionControl(unit))
            continue;
        const bool forbidden =
            (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r') || unit == 0xFFFE || unit == 0xFFFF;
        shown += forbidden ? QChar(0xFFFD) : c;
        if (shown.size() > ferrowin::bounds::kSpreadsheetCellCharacters)
            break;
    }
    if (shown.size() > ferrowin::bounds::kSpreadsheetCellCharacters) {
        qsizetype cut = ferrowin::bounds::kSpreadsheetCellCharacters - 1;
        if (shown.at(cut - 1).isHighSurrogate())
            --cut;
        shown.truncate(cut);
        shown += QChar(0x2026);
    }
    return shown.toUtf8();
}

}  // namespace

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
    // A cell the writer still refuses is left empty: one bad cell never stops the export.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto &cells = rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const auto r = lxw_row_t(row);
            const auto c = lxw_col_t(column);
            lxw_error cellError = LXW_NO_ERROR;
            if (const auto *number = std::get_if<double>(&cells[column]))
                cellError = worksheet_write_number(sheet, r, c, *number, nullptr);
            else if (const auto *whole = std::get_if<qint64>(&cells[column]))
                cellError = worksheet_write_number(sheet, r, c, double(*whole), nullptr);
            else
                cellError = worksheet_write_string(sheet, r, c, cellText(std::get<QString>(cells[column])).constData(),
                                                   nullptr);
            if (cellError != LXW_NO_ERROR)
                worksheet_write_blank(sheet, r, c, nullptr);
        }
    }
    const lxw_error closeError = workbook_close(workbook);
    if (closeError != LXW_NO_ERROR)
        *error = QString::fromUtf8(lxw_strerror(closeError));
}
