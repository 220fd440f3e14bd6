#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/artificialIntelligence/controllers/artificial_intelligence_controller.h"

namespace ferrowin::artificialIntelligence {

// The assistant's controller is made when its view first asks for it.
class ArtificialIntelligenceBinding final : public LazyStateBinding<ArtificialIntelligenceController> {};

}  // namespace ferrowin::artificialIntelligence
