#pragma once

namespace ferrowin {

class ScreenRegistry;

// A member's photos and documents, a sub-page of each member list.
void registerMemberMediaModule(ScreenRegistry &registry);

}  // namespace ferrowin
