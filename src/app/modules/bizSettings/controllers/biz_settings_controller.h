#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

namespace ferrowin::bizSettings {

// The business-settings screen: three cards, each opening one form of the business record
// above the home page.
class BizSettingsController final : public state::Controller, public HandedState {
    Q_OBJECT
public:
    enum class Card { Information, Presets, WhatsApp };

    explicit BizSettingsController(GlobalController &global, QObject *parent = nullptr);

    ui::ScaffoldKey scaffoldKey;
    state::Observable<int> selectedIndex{0};

    // No side-menu entry stays highlighted, the pages above the shell go, and 600 ms later
    // the card's form opens above the home page, even when the user has moved on.
    void openCard(Card card);
};

}  // namespace ferrowin::bizSettings
