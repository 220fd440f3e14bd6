/*
 * Registers the assistant chat as one shell page: its route name, a page that builds the chat view
 * on its controller, a binding that supplies that controller, and a side-menu entry with the key,
 * label and icon given here. Nothing is added until registerArtificialIntelligenceModule is called
 * with the registry.
 */
#include "app/modules/artificialIntelligence/artificial_intelligence_module.h"

#include "app/modules/artificialIntelligence/bindings/artificial_intelligence_binding.h"
#include "app/modules/artificialIntelligence/views/artificial_intelligence_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerArtificialIntelligenceModule(ScreenRegistry &registry)
{
    using namespace artificialIntelligence;
    registry.addShellPage(
        {.name = Routes::ARTIFICIAL_INTELLIGENCE,
         .page = nav::controllerPage<ArtificialIntelligenceView, ArtificialIntelligenceController>(),
         .binding = std::make_shared<ArtificialIntelligenceBinding>()},
        MenuEntry::side(QStringLiteral("artificialIntelligence"), QStringLiteral("AI Chat"), theme::icons::flash()));
}

}  // namespace ferrowin
