#pragma once

#include <ostream>

namespace test {

// Gives a suite of this test program a ctest label, or one test of a suite ("Suite.test").
// A suite is named as it is declared, also when it is parameterised or typed. The listing
// of the program's suites (tests/cmake/list_suites.cmake) puts the labels on the ctest
// tests that run them, and fails on a label for a suite or test the program does not have.
//
// The label timezone marks what depends on the local time zone: it runs once more in a zone
// west of universal time, as westOfUtc.<Suite>, and `ctest -L timezone` runs both.
bool addCtestLabel(const char *name, const char *label);

// One "ctest-label <label> <name>" line for each label given.
void writeCtestLabels(std::ostream &out);

}  // namespace test

#define FERROWIN_SUITE_LABEL(suite, label)                                                                             \
    [[maybe_unused]] static const bool ferrowinCtestLabel_##suite##_##label = ::test::addCtestLabel(#suite, #label)

#define FERROWIN_TEST_LABEL(suite, name, label)                                                                        \
    [[maybe_unused]] static const bool ferrowinCtestLabel_##suite##_##name##_##label =                                 \
        ::test::addCtestLabel(#suite "." #name, #label)
