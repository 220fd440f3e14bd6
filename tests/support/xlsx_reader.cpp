/*
 * Reads an exported workbook by running the unzip tool on three of its XML parts: sheet names from
 * the workbook, the shared-string table, and the cells of the first worksheet only. A cell marked
 * as shared text is looked up in the table by index. Any other value keeps its text as written in
 * the file and is flagged as a number.
 */
#include "support/xlsx_reader.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <set>
#include <stdexcept>
#include <vector>

namespace {

// A timeout of 10 s or a crash throws. A nonzero exit, such as for an absent part, still returns
// whatever was printed, which may be empty.
QByteArray unzipPart(const QString &archive, const QString &part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, part});
    if (!unzip.waitForFinished(10000) || unzip.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("unzip did not run");
    return unzip.readAllStandardOutput();
}

// Letters count in base 26 with A as 1, and both parts come back zero-based: "AB12" gives column
// 1*26+2=28, so (11, 27).
std::pair<int, int> cellPosition(const QString &reference)
{
    int column = 0, i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

// Each si element opens a new string and every t inside it is appended, so an entry split into
// text runs becomes one string; the position in the vector is the index that cells refer to.
std::vector<QString> sharedStrings(const QByteArray &xml)
{
    std::vector<QString> strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"si")
            strings.emplace_back();
        else if (reader.name() == u"t")
            strings.back() += reader.readElementText();
    }
    return strings;
}

}  // namespace

XlsxContent readXlsx(const QString &path)
{
    XlsxContent content;
    QXmlStreamReader workbook(unzipPart(path, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet")
            content.sheetNames << workbook.attributes().value(QLatin1String("name")).toString();
    }
    const std::vector<QString> strings = sharedStrings(unzipPart(path, QStringLiteral("xl/sharedStrings.xml")));

    QXmlStreamReader sheet(unzipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    std::set<int> rows;
    std::pair<int, int> position;
    bool shared = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The c element precedes its v, so position and shared stay set for the value read next.
        if (sheet.name() == u"c") {
            position = cellPosition(sheet.attributes().value(QLatin1String("r")).toString());
            shared = sheet.attributes().value(QLatin1String("t")) == u"s";
        } else if (sheet.name() == u"v") {
            const QString value = sheet.readElementText();
            // at() throws when a cell's index lies beyond the table.
            content.cells[position] = shared ? strings.at(std::size_t(value.toInt())) : value;
            content.isNumber[position] = !shared;
            rows.insert(position.first);
        }
    }
    // Counts distinct rows that held a value, not the highest row number.
    content.rowCount = int(rows.size());
    return content;
}
