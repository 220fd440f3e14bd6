#pragma once

namespace ferrowin {

class ScreenRegistry;

// The packages and payment methods screen, a shell page in the side menu's "Master" group.
void registerPackPaymentsModule(ScreenRegistry &registry);

}  // namespace ferrowin
