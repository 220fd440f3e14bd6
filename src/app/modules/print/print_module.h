#pragma once

namespace ferrowin {

class ScreenRegistry;

// The print page, mounted under each member list.
void registerPrintModule(ScreenRegistry &registry);

}  // namespace ferrowin
