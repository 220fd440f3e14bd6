#pragma once

namespace ferrowin {

// Writes the display-preference defaults where a key holds nothing.
void setupDefaultStyleStorage();

}  // namespace ferrowin
