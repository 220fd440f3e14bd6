/*
 * Builds a one-page PDF file as a string. pdfText escapes and flattens each text, and renderPdf
 * lays the title and lines into one content stream. It wraps that stream in five numbered objects
 * (catalog, page tree, page, font, stream), noting each object's byte offset so the
 * cross-reference table and startxref can point at them.
 */
#include "pdf.h"

#include <cstdio>

namespace standin {
namespace {

std::string pdfText(const std::string &text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    return out;
}

}  // namespace

std::string renderPdf(const std::string &title, const std::vector<std::string> &lines)
{
    std::string content = "BT /F1 18 Tf 56 780 Td (" + pdfText(title) + ") Tj ET\n";
    int y = 748;
    for (const std::string &line : lines) {
        // Lines step down 16 points from y 748, so at most 44 fit above the bottom margin; the
        // rest are dropped.
        if (y < 56)
            break;
        content += "BT /F1 11 Tf 56 " + std::to_string(y) + " Td (" + pdfText(line) + ") Tj ET\n";
        y -= 16;
    }
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before appending, so it points at "N 0 obj", where N is the index
        // plus one, matching references like "2 0 R".
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Entry 0 is the free-list head, hence the count of objects plus one.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[32];
        // Ten-digit padding makes each entry exactly 20 bytes, as cross-reference tables require.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace standin
