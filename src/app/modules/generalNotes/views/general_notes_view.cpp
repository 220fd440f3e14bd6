/*
 * Builds the notes screen from the shared one-tab list screen, handing it the controller, its
 * scaffold key, the object name and the title "Notes".
 */
#include "app/modules/generalNotes/views/general_notes_view.h"

#include "app/modules/generalNotes/controllers/general_notes_controller.h"

namespace ferrowin::generalNotes {

GeneralNotesView::GeneralNotesView(GeneralNotesController &controller, QWidget *parent)
    : OneTabListScreen(controller, controller.scaffoldKey, QStringLiteral("generalNotes"), QStringLiteral("Notes"),
                       parent)
{}

}  // namespace ferrowin::generalNotes
