#include "support/ctest_labels.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

namespace {

// Filled while the program's static objects are made, so kept in a function's own static.
std::vector<std::pair<std::string, std::string>> &ctestLabels()
{
    static std::vector<std::pair<std::string, std::string>> labels;
    return labels;
}

}  // namespace

bool addCtestLabel(const char *name, const char *label)
{
    ctestLabels().emplace_back(name, label);
    return true;
}

void writeCtestLabels(std::ostream &out)
{
    for (const auto &[name, label] : ctestLabels())
        out << "ctest-label " << label << ' ' << name << '\n';
    out.flush();
}

}  // namespace test
