#pragma once

namespace ferrowin {

class ScreenRegistry;

// The members and enquiries list with its menu entry; the member sub-pages hang below it.
void registerRegisterEnquiryModule(ScreenRegistry &registry);

}  // namespace ferrowin
