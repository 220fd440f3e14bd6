/*
 * Builds the goals screen as a one-tab list using the controller's scaffold key, the "purpose" key
 * and the "Purpose" title.
 */
#include "app/modules/purpose/views/purpose_view.h"

#include "app/modules/purpose/controllers/purpose_controller.h"

namespace ferrowin::purpose {

PurposeView::PurposeView(PurposeController &controller, QWidget *parent)
    : OneTabListScreen(controller, controller.scaffoldKey, QStringLiteral("purpose"), QStringLiteral("Purpose"), parent)
{}

}  // namespace ferrowin::purpose
