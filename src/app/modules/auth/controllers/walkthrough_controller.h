#pragma once

#include "app/lockedFiles/forms/button_state.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <QColor>
#include <QList>
#include <QString>

namespace ferrowin {

// The three pages of the introduction and the page shown.
class WalkthroughController : public state::Controller {
    Q_OBJECT
public:
    struct Page {
        QString image;  // resource of the picture
        QString text;
    };
    struct Dot {
        int side;
        QColor color;
    };
    static constexpr int kLastPage = 2;

    static const QList<Page> &pages();

    state::Observable<int> currentPage{0};

    // The page the pages area shows: a swipe or the arrow sets it.
    void onPageChanged(int index);
    // The arrow's step to the next page.
    void nextPage();
    // One dot per page: the current one 9 across in the primary colour, the others 6 in grey.
    QList<Dot> buildDotIndicator() const;
    // "Get Started": the sign-in screen in the introduction's place.
    void getStarted();
    // The state of the application's action buttons, which "Get Started" shows.
    const state::Observable<ButtonState> &buttonState() const;

protected:
    void onReady() override;
};

}  // namespace ferrowin
