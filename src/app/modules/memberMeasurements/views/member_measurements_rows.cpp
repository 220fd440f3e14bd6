/*
 * Builds one measurement row. The leading widget is the entry's stored picture or the member's
 * initials. The stored day is the title, the weight is the single figure, and an edit button is
 * bound to tab 0 and the entry's id.
 */
#include "app/modules/memberMeasurements/views/member_measurements_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberMeasurements/controllers/member_measurements_controller.h"
#include "app/stores/storage_helper.h"
#include "platform/ui/fit_text_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::memberMeasurements {
namespace {

// Avatar size in pixels.
constexpr int kAvatarSize = 40;

}  // namespace

MemberMeasurementsTab1Display::MemberMeasurementsTab1Display(MemberMeasurementsController &controller,
                                                             const models::member_measurement::MemberMeasurement &entry,
                                                             QWidget *parent)
    : QWidget(parent)
{
    // With no member loaded the name is empty, so the initials fallback gets no name.
    const QString memberName = controller.useProfileData ? controller.useProfileData->memberName() : QString();
    // The day as stored: its own calendar date, whatever the local zone.
    const QString day = myNowDateForUser(entry.measureDate().toIsoText());
    QWidget *leading =
        profilePictureOrInitials(kProfilePictureFolder, entry.profileImage(), memberName, kAvatarSize, this);
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("measurementRow"), day, leading,
                                       editRecordButton(controller, &controller, 0, entry.id(), this));
    lines->addWidget(listRowTitle(day, this));
    auto *figures = new QHBoxLayout;
    // The weight is shown as typed: "72.5" becomes "72.5 Kg", and an empty weight shows only "
    // Kg".
    figures->addWidget(listRowFigure(entry.measureWeight() + QStringLiteral(" Kg"), QStringLiteral("rowWeight"), this));
    figures->addStretch(1);
    lines->addLayout(figures);
}

}  // namespace ferrowin::memberMeasurements
