#pragma once

#include "app/dynamicFiles/account/account_screen_controller.h"
#include "platform/state/observable.h"

#include <QString>
#include <QVariantMap>

namespace ferrowin {

// The one-time-code screen of sign-up and of recovery: it takes the six characters
// sent by WhatsApp and carries them, with the contact it came with, to the next screen.
// The client keeps no code of its own; the server compares it when the next screen sends.
class OneTimeCodeController : public AccountScreenController {
    Q_OBJECT
public:
    // What the route came with ("countryCode", "regContact"); {} without arguments.
    QVariantMap routeArguments;
    // The code field's text so far.
    state::Observable<QString> enteredCode;

    // The continue step: with exactly six characters entered, the next screen replaces
    // this one with the route arguments and "otp"; otherwise nothing happens.
    void saveFormData();

protected:
    void onInit() override;
    virtual QString nextRoute() const = 0;
};

}  // namespace ferrowin
