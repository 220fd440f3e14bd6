#pragma once

#include <cstddef>

namespace ferrowin::services {

// Hands the pages of freed heap memory back to the system. The allocator keeps what a
// large piece of work freed (a reply of megabytes, its parsed document) for reuse, and
// the records read from it stay scattered among those pages, so without this the process
// stays as large as at its busiest. Worth its cost only after freeing megabytes.
void returnFreedMemory();

// The freed bytes after which returnFreedMemory pays.
inline constexpr std::size_t kFreedMemoryWorthReturning = std::size_t{1} << 20;

}  // namespace ferrowin::services
