#pragma once

namespace ferrowin {

class ScreenRegistry;

// The club's notes, a shell page in the side menu under "Notes".
void registerGeneralNotesModule(ScreenRegistry &registry);

}  // namespace ferrowin
