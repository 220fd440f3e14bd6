#pragma once

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace ferrowin {

// A cell of an exported sheet: text, a whole number (a serial) or a real number (an
// amount). Both kinds of number are numbers in the file; the whole one keeps its kind so
// that it is never shown with a fraction.
using SheetCell = std::variant<QString, double, qint64>;
using SheetRows = std::vector<std::vector<SheetCell>>;

}  // namespace ferrowin

// The on-demand spreadsheet library's entry point: writes the rows as the one sheet, named
// sheetName, of a new workbook at path; *error stays empty on success, else says why not.
extern "C" void ferrowinEncodeWorkbook(const ferrowin::SheetRows &rows, const QByteArray &path,
                                       const QString &sheetName, QString *error);
