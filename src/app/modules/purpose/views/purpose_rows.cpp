#include "app/modules/purpose/views/purpose_rows.h"

#include "app/lockedFiles/common_utils.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/list_row_card.h"
#include "app/lockedFiles/list_tile.h"
#include "platform/ui/fit_text_label.h"
#include "app/modules/purpose/controllers/purpose_controller.h"

#include <QVBoxLayout>

namespace ferrowin::purpose {
namespace {

constexpr int kAvatarSize = 40;

QWidget *goalAvatar(const models::purpose::Purpose &goal, QWidget *parent)
{
    if (isEmptyText(goal.profileImage()))
        return new MyTextAvatar(goal.purposeName(), ui::InitialsAvatar::Shape::Rectangle, kAvatarSize, parent);
    return new ZoomProfileImage(PurposeController::kPictureFolder, goal.profileImage(), parent);
}

}  // namespace

PurposeTab1Display::PurposeTab1Display(PurposeController &controller, const models::purpose::Purpose &goal,
                                       QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("purposeRow"), goal.purposeName(), goalAvatar(goal, this),
                                       editRecordButton(controller, &controller, 0, goal.id(), this));
    lines->addWidget(listRowTitle(goal.purposeName(), this));
}

}  // namespace ferrowin::purpose
