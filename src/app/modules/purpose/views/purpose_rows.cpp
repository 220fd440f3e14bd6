/*
 * Builds one list row for a goal. The avatar is the goal's picture from the profile picture
 * folder, or its name's initials when there is no picture. The row layout, named "purposeRow" and
 * keyed by the goal's name, carries the edit button for tab 0 and the goal's id, and the name is
 * then added as the row's title.
 */
#include "app/modules/purpose/views/purpose_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/purpose/controllers/purpose_controller.h"
#include "platform/ui/fit_text_label.h"

#include <QVBoxLayout>

namespace ferrowin::purpose {

PurposeTab1Display::PurposeTab1Display(PurposeController &controller, const models::purpose::Purpose &goal,
                                       QWidget *parent)
    : QWidget(parent)
{
    QWidget *avatar = profilePictureOrInitials(kProfilePictureFolder, goal.profileImage(), goal.purposeName(),
                                               ZoomProfileImage::kSize, this);
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("purposeRow"), goal.purposeName(), avatar,
                                       editRecordButton(controller, &controller, 0, goal.id(), this));
    lines->addWidget(listRowTitle(goal.purposeName(), this));
}

}  // namespace ferrowin::purpose
