/*
 * Registers the notes screen as a shell page, wiring its list view to its controller through a
 * lazy binding, and adds it to the side menu as "Notes" with the sticky-note icon.
 */
#include "app/modules/generalNotes/general_notes_module.h"

#include "app/modules/generalNotes/bindings/general_notes_binding.h"
#include "app/modules/generalNotes/views/general_notes_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerGeneralNotesModule(ScreenRegistry &registry)
{
    registry.addShellPage(
        {.name = Routes::GENERAL_NOTES,
         .page = nav::controllerPage<generalNotes::GeneralNotesView, generalNotes::GeneralNotesController>(),
         .binding = std::make_shared<generalNotes::GeneralNotesBinding>()},
        MenuEntry::side(QStringLiteral("generalNotes"), QStringLiteral("Notes"), theme::icons::stickyNote()));
}

}  // namespace ferrowin
