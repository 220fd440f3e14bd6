#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/export/spreadsheet_cells.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace ferrowin {

// The header of a member sheet: "Form", "Member", "Contact", "Age", "Email",
// "Occupation", "Member Since".
std::vector<SheetCell> memberSheetHeader();
// A member's row under that header: the registration number, the name with the relation
// and the related person's name, the contact as the sheet writes it, the age in whole
// years, the e-mail, the occupation and the entry date ("dd-MMM-y h:mm a").
std::vector<SheetCell> memberSheetCells(const models::member_info::MemberInfo &member, const QString &contact);

inline constexpr int kSpreadsheetRandomFrom = 1000;
inline constexpr int kSpreadsheetRandomTo = 100999;

// Writes rows into a new workbook with one sheet "Sheet1" in the user's Downloads
// folder as prefix_<random>_<today>.xlsx, replacing a file of that name. The busy flag
// is set while it runs; the outcome is shown as a banner, "File Saved : " and the path
// on success, an error banner with the reason when the file could not be written.
QCoro::Task<> saveXlsx(SheetRows rows, QString prefix);

// prefix + "_" + random part + "_" + today ("y-MM-dd") + ".xlsx". Characters of the
// prefix that would lead out of the folder or are not allowed in file names become "_".
QString spreadsheetFileName(const QString &prefix, int randomPart, const QString &today);
// A random whole number from 1000 to 100,999.
int spreadsheetRandomPart();

struct SpreadsheetOutcome {
    bool written = false;
    QString path;   // the file written
    QString error;  // why nothing was written
};

// The work of an export without its banners and busy flag: encodes the rows and puts
// the file in place, atomically, so a failed write never leaves half a file behind.
// Needs nothing of the event loop, so it may run on another thread.
SpreadsheetOutcome writeSpreadsheet(const SheetRows &rows, const QString &folder, const QString &fileName);

}  // namespace ferrowin
