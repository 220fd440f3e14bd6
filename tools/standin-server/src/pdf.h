#pragma once

#include <string>
#include <vector>

namespace standin {

// A one-page A4 PDF document with a title and lines of text (Helvetica; characters outside
// printable ASCII become "?"), with a correct cross-reference table.
std::string renderPdf(const std::string &title, const std::vector<std::string> &lines);

}  // namespace standin
