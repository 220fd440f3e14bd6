#pragma once

namespace ferrowin {

class ScreenRegistry;

// The waiting pages: not found, network issue and the forced update.
void registerWaitingModule(ScreenRegistry &registry);

}  // namespace ferrowin
