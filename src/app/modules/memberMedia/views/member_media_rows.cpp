/*
 * Builds one media row: a thumbnail of the stored image, the stored day as title, the remarks and
 * an edit button for the entry's id. A left click released inside the row, or the accessibility
 * press, opens the same image enlarged.
 */
#include "app/modules/memberMedia/views/member_media_rows.h"

#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberMedia/controllers/member_media_controller.h"
#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/fit_text_label.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace ferrowin::memberMedia {
namespace {

// Thumbnail size in pixels.
constexpr int kThumbnailSize = 40;

}  // namespace

MemberMediaTab1Display::MemberMediaTab1Display(MemberMediaController &controller,
                                               const models::member_media::MemberMedia &entry, QWidget *parent)
    : QWidget(parent), m_address(prepareMediaPath(MemberMediaController::kMediaFolder, entry.profileImage()))
{
    // The day as stored: its own calendar date, whatever the local zone.
    const QString day = myNowDateForUser(entry.mediaDate().toIsoText());
    setCursor(Qt::PointingHandCursor);
    auto *thumbnail = new MyThumbnail(m_address, kThumbnailSize, this);
    thumbnail->setObjectName(QStringLiteral("rowThumbnail"));
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("mediaRow"), day, thumbnail,
                                       editRecordButton(controller, &controller, 0, entry.id(), this));
    ui::FitTextLabel *title = listRowTitle(day, this);
    title->setProperty("themeRole", QStringLiteral("secondaryTitle"));
    lines->addWidget(title);
    auto *remarks = new ui::FitTextLabel(entry.remarks(), 14, 8, this);
    remarks->setObjectName(QStringLiteral("rowRemarks"));
    lines->addWidget(remarks);
    // Keyboard and accessibility activation open the same zoomed image as a click.
    ui::presentAsPressable(this, [this] { openZoomedImage(m_address, this); });
}

void MemberMediaTab1Display::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release outside the row or with another button does not open the image.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openZoomedImage(m_address, this);
}

}  // namespace ferrowin::memberMedia
