/*
 * Builds the start screen as one centred column: the logo, a blinking waiting text, a wrapped
 * reason label, a reload button at the bottom right, and a footer. Two controller observables
 * drive the screen. stopReason swaps the waiting text for the reason, and showReload shows the
 * button, which replaces the route with the walkthrough. Each handler runs once during
 * construction for the current value and again on every change signal. The reason label and the
 * reload button serve as the connection contexts, so the connections end when those widgets are
 * destroyed.
 */
#include "app/modules/auth/views/splash_view.h"

#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/modules/auth/controllers/splash_controller.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/waiting_text.h"
#include "platform/ui/blinking_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

constexpr int kReloadIconSize = 34;
constexpr int kReloadButtonSide = 56;

}  // namespace

SplashView::SplashView(SplashController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("splashView"));
    setAccessibleName(QStringLiteral("Splash"));
    // While the program starts, the window bears its name alone.
    setWindowTitle(QStringLiteral("Ferrowin"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one added after the reason label centre the content vertically.
    column->addStretch(1);
    column->addWidget(splashImage(this), 0, Qt::AlignHCenter);
    auto *waiting = new ui::BlinkingLabel(QStringLiteral("Getting things ready."), this);
    waiting->setObjectName(QStringLiteral("splashWaitingText"));
    waiting->setColor(waitingTextColor(), ThemeService::current().colors.surface);
    column->addWidget(waiting);
    auto *reason = new QLabel(this);
    reason->setObjectName(QStringLiteral("splashStopReason"));
    // Plain text makes the controller's reason show literally and never be read as rich text.
    reason->setTextFormat(Qt::PlainText);
    reason->setWordWrap(true);
    reason->setAlignment(Qt::AlignCenter);
    reason->setContentsMargins(24, 0, 24, 0);
    column->addWidget(reason);
    // The start has stopped: the waiting text would say otherwise.
    const auto showReason = [&controller, waiting, reason] {
        const QString text = controller.stopReason.get();
        reason->setText(text);
        reason->setAccessibleName(text);
        // Exactly one of the two is visible. An empty reason means the start is still running; a
        // non-empty one hides the waiting text.
        reason->setVisible(!text.isEmpty());
        waiting->setVisible(text.isEmpty());
    };
    showReason();
    connect(&controller.stopReason, &state::ObservableBase::changed, reason, showReason);
    column->addStretch(1);

    m_reload = new QToolButton(this);
    m_reload->setObjectName(QStringLiteral("splashReload"));
    m_reload->setAccessibleName(QStringLiteral("Reload Application"));
    m_reload->setToolTip(QStringLiteral("Reload Application"));
    m_reload->setFixedSize(kReloadButtonSide, kReloadButtonSide);
    auto *floating = new QHBoxLayout;
    floating->setContentsMargins(16, 0, 16, 16);
    floating->addStretch(1);
    floating->addWidget(m_reload);
    column->addLayout(floating);
    column->addWidget(poweredByFooter(this));

    // Its icon font is loaded only when the button is first needed: the splash is the first
    // window, and most starts never show the button.
    const auto showReload = [this, &controller] {
        const bool shown = controller.showReload.get();
        // Empty text marks a button that has not yet received its glyph, so the text and font are
        // set once, on the first true value; later changes only toggle visibility.
        if (shown && m_reload->text().isEmpty()) {
            const ui::Glyph arrow = theme::icons::arrowForward();
            m_reload->setText(arrow.text());
            m_reload->setFont(arrow.font(kReloadIconSize));
        }
        m_reload->setVisible(shown);
    };
    showReload();
    connect(&controller.showReload, &state::ObservableBase::changed, m_reload, showReload);
    // The click goes to the walkthrough whatever the stop reason was.
    connect(m_reload, &QToolButton::clicked, this, [] { replaceRoute(Routes::WALKTHROUGH); });
}

}  // namespace ferrowin
