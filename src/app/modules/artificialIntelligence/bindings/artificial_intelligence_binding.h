#pragma once

#include "app/modules/artificialIntelligence/controllers/artificial_intelligence_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::artificialIntelligence {

// The assistant's controller is made when its view first asks for it.
class ArtificialIntelligenceBinding final : public nav::LazyBinding<ArtificialIntelligenceController> {};

}  // namespace ferrowin::artificialIntelligence
