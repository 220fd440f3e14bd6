/*
 * Builds the waiting page: the splash image, one blinking line of text and the powered-by footer,
 * centred vertically by the stretches. The text and its colour are chosen once from the
 * controller's `isNetworkIssue` flag.
 */
#include "app/modules/waiting/views/network_issue_view.h"

#include "app/modules/waiting/controllers/network_issue_controller.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "app/theme/waiting_text.h"
#include "platform/ui/blinking_label.h"

#include <QVBoxLayout>

namespace ferrowin {

NetworkIssueView::NetworkIssueView(const NetworkIssueController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("networkIssueView"));
    setAccessibleName(QStringLiteral("Network Issue"));
    const ui::ColorScheme &colors = ThemeService::current().colors;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(splashImage(this), 0, Qt::AlignHCenter);
    // The flag is read only here, so a later change to it does not alter the text.
    auto *text = new ui::BlinkingLabel(controller.isNetworkIssue ? kNetworkIssueText : kWaitingText, this);
    text->setObjectName(QStringLiteral("networkIssueText"));
    text->setWordWrap(true);
    // Error colour for a network issue, otherwise the waiting colour; the second argument is the
    // surface colour.
    text->setColor(controller.isNetworkIssue ? colors.error : waitingTextColor(), colors.surface);
    column->addWidget(text);
    column->addStretch(1);
    column->addWidget(poweredByFooter(this));
}

}  // namespace ferrowin
