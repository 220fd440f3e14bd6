#pragma once

#include "app/dynamicFiles/account/account_screen_controller.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "platform/forms/fields.h"
#include "platform/state/observable.h"

#include <QList>
#include <QVariantMap>

namespace ferrowin {

// The registration form of a new club; it sends the club's details with the code.
class SignUpFormController : public AccountScreenController, public PageFormContract {
    Q_OBJECT
public:
    // "countryCode", "regContact" and "otp" from the code screen.
    QVariantMap routeArguments;
    // An Indian club picks its state from the list, and its country is India at first.
    state::Observable<bool> isIndia{false};
    // The states and union territories an Indian club picks from, value and label alike.
    QList<forms::DropDownField::Item> stateMenuItems() const;

    // "SIGN UP", once the form is valid: {"staffId", the form's values, "countryCode",
    // "regContact", "otp"} to the server.
    QCoro::Task<> saveFormData() override;

protected:
    void onInit() override;
    void onReady() override;
};

}  // namespace ferrowin
