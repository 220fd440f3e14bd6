#pragma once

namespace ferrowin {

class ScreenRegistry;

// The assistant chat: a staff member's prompts, with an optional picture, answered by
// the generative-AI service as the answer streams in.
void registerArtificialIntelligenceModule(ScreenRegistry &registry);

}  // namespace ferrowin
