/*
 * Supplies the introduction's three pages and keeps the shown page between 0 and kLastPage. The
 * dot indicator is rebuilt from that page index. On ready, the stored theme is applied and the
 * shared button state is reset to idle. The button state is read from the GlobalController held in
 * the registry, so "Get Started" shows the state shared across screens.
 */
#include "app/modules/auth/controllers/walkthrough_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/routes/app_routes.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/state/registry.h"

namespace ferrowin {

const QList<WalkthroughController::Page> &WalkthroughController::pages()
{
    static const QList<Page> list = {
        {QStringLiteral(":/images/sduser.svg"), QStringLiteral("Very User \nfriendly")},
        {QStringLiteral(":/images/sdreport.svg"), QStringLiteral("Monthly report \n on hand")},
        {QStringLiteral(":/images/sdclip.svg"), QStringLiteral("Management made easy")},
    };
    return list;
}

void WalkthroughController::onReady()
{
    applyStoredTheme();
    prepareButtonState(ButtonState::Idle);
}

void WalkthroughController::onPageChanged(int index)
{
    // Any index outside 0..kLastPage is ignored. For example, nextPage on page 2 passes 3, which
    // fails the check, so the arrow stays on the last page.
    if (index >= 0 && index <= kLastPage)
        currentPage.set(index);
}

void WalkthroughController::nextPage()
{
    onPageChanged(currentPage.get() + 1);
}

QList<WalkthroughController::Dot> WalkthroughController::buildDotIndicator() const
{
    QList<Dot> dots;
    for (int index = 0; index <= kLastPage; ++index) {
        // With currentPage at 1, the dots come out as 6 grey, 9 primary, 6 grey.
        if (index == currentPage.get())
            dots.append({9, ThemeService::current().colors.primary});
        else
            dots.append({6, QColor(Qt::gray)});
    }
    return dots;
}

void WalkthroughController::getStarted()
{
    replaceRoute(Routes::LOGIN);
}

const state::Observable<ButtonState> &WalkthroughController::buttonState() const
{
    return state::Registry::instance().get<GlobalController>().buttonState;
}

}  // namespace ferrowin
