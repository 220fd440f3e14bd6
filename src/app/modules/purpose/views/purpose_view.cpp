#include "app/modules/purpose/views/purpose_view.h"

#include "app/modules/purpose/controllers/purpose_controller.h"
#include "platform/ui/scaffold.h"

namespace ferrowin::purpose {

PurposeView::PurposeView(PurposeController &controller, QWidget *parent)
    : OneTabListScreen(controller, controller.scaffoldKey, parent)
{
    setObjectName(QStringLiteral("purposeView"));
    setAccessibleName(QStringLiteral("Purpose"));
    scaffold()->setObjectName(QStringLiteral("purposeScaffold"));
}

}  // namespace ferrowin::purpose
