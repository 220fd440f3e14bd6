#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <utility>

// Reads back what an exported workbook holds by unzipping its parts.
struct XlsxContent {
    QStringList sheetNames;
    // (row, column) from 0 -> the cell's text; numbers as written in the file.
    std::map<std::pair<int, int>, QString> cells;
    std::map<std::pair<int, int>, bool> isNumber;
    int rowCount = 0;  // rows that hold at least one cell
};

XlsxContent readXlsx(const QString &path);
