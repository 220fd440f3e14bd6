#pragma once

#include <string>

namespace test {

// The name generator of INSTANTIATE_TEST_SUITE_P: each case is named after its own `name`,
// so that ctest and a failure say which case it was (".../invalidTokenSignsOut") rather than
// its place in the table (".../6").
inline constexpr auto caseName = [](const auto &info) { return std::string(info.param.name); };

}  // namespace test
