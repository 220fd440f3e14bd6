#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace test {

// A PDF of one text line on each page, as a server writes a document: its text is text,
// so a copy that keeps it holds each line as it stands.
inline QByteArray textPdf(const QStringList &pageLines)
{
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    const int font = 3;
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    for (const QString &line : pageLines) {
        const QByteArray content = "BT /F1 14 Tf 56 780 Td (" + line.toLatin1() + ") Tj ET\n";
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream";
        const int contentObject = int(objects.size());
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 "
                       + QByteArray::number(font) + " 0 R >> >> /Contents " + QByteArray::number(contentObject)
                       + " 0 R >>";
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageLines.size()) + " >>";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

}  // namespace test
