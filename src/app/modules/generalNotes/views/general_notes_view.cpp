#include "app/modules/generalNotes/views/general_notes_view.h"

#include "app/modules/generalNotes/controllers/general_notes_controller.h"
#include "platform/ui/scaffold.h"

namespace ferrowin::generalNotes {

GeneralNotesView::GeneralNotesView(GeneralNotesController &controller, QWidget *parent)
    : OneTabListScreen(controller, controller.scaffoldKey, parent)
{
    setObjectName(QStringLiteral("generalNotesView"));
    setAccessibleName(QStringLiteral("Notes"));
    scaffold()->setObjectName(QStringLiteral("generalNotesScaffold"));
}

}  // namespace ferrowin::generalNotes
