#pragma once

namespace ferrowin {

// How deep a local store file may nest. A store is one flat map of ints, flags and texts, so
// nothing it holds nests at all; a deeper file was not written by this program, and reading
// it is refused before it can cost a stack or memory without bound.
inline constexpr int kMaxStoreDepth = 8;

}  // namespace ferrowin
