/*
 * Builds a plan's row in a member's plan list. The shared row layout holds the picture or
 * initials, the name, the creation date and a print button. The button's tap hands the row's own
 * copy of the plan to the controller's print page.
 */
#include "app/modules/memberPlans/views/member_plans_rows.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "platform/ui/fit_text_label.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/modules/memberPlans/controllers/member_plans_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::memberPlans {

MemberPlansTab1Display::MemberPlansTab1Display(MemberPlansController &controller, const models::purpose::Purpose &plan,
                                               QWidget *parent)
    : QWidget(parent)
{
    QWidget *avatar = profilePictureOrInitials(kProfilePictureFolder, plan.profileImage(), plan.purposeName(),
                                               ZoomProfileImage::kSize, this);
    // The row's trailing widget is the edit button, given tab 0 and this plan's id.
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("planRow"), plan.purposeName(), avatar,
                                       editRecordButton(controller, &controller, 0, plan.id(), this));
    lines->addWidget(listRowTitle(plan.purposeName(), this));
    // The date is read from the record's id, not from a stored field.
    lines->addWidget(listRowLine(mongoIdDate(plan.id()), QStringLiteral("rowDate"), this));
    auto *footer = new QHBoxLayout;
    m_print = listRowFigure(QStringLiteral("Print & Share"), QStringLiteral("printButton"), this);
    ThemeService::setIcon(m_print, theme::icons::print(), 16, &ui::ColorScheme::primary);
    m_print->setCursor(Qt::PointingHandCursor);
    footer->addWidget(m_print);
    footer->addStretch(1);
    lines->addLayout(footer);

    // The tap holds a guarded pointer and its own copy of the plan. After the controller is
    // destroyed a tap does nothing, and the plan passed in need not outlive this constructor.
    const QPointer<MemberPlansController> owner(&controller);
    const auto kept = std::make_shared<models::purpose::Purpose>(plan);
    connect(m_print, &QPushButton::clicked, this, [owner, kept] {
        if (owner)
            owner->openPrint(*kept);
    });
}

}  // namespace ferrowin::memberPlans
