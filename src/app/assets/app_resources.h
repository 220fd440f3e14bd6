#pragma once

namespace ferrowin {

// Registers the pictures and animations compiled into the program, once; call it before
// the first ":/" path is read.
void registerAppResources();

}  // namespace ferrowin
