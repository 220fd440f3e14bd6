#pragma once

#include "platform/forms/form.h"
#include "platform/state/async.h"
#include "platform/state/controller.h"
#include "platform/ui/phone_field.h"

#include <QString>
#include <QVariantMap>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace ferrowin {

// Base of the sign-up and recovery screens' controllers. They share the action button's
// state with the sign-in screen: leaving one of them hands the button back idle, so the
// screen that follows (sign-in after a registration or a reset, or after "SIGN IN" while
// a request was running) can be used at once.
class AccountScreenController : public state::Controller {
    Q_OBJECT
public:
    using state::Controller::Controller;

    // The six characters of a one-time code.
    static constexpr int kCodeLength = 6;

protected:
    void onClose() override;

    // The first step of sign-up and recovery, on the save road: the button loads, the
    // master contact must be a mobile number (else bannerText), then `body` goes to
    // `endpoint`; its reply's staff id is kept for the later steps and nextRoute
    // replaces this screen with the contact as "countryCode" and "regContact".
    QCoro::Task<> requestCode(QString endpoint, nlohmann::ordered_json body, ui::PhoneNumber master, QString bannerText,
                              QString nextRoute);
    // The last step: `leading`, then the form's values and the code's route arguments go
    // to `endpoint`; the reply's message is shown, the staff id forgotten, and the
    // sign-in screen replaces this one.
    QCoro::Task<> sendWithCode(QString endpoint, nlohmann::ordered_json leading, const forms::FormKey &formKey,
                               QVariantMap routeArguments);
    // `leading`, the form's values, then "countryCode", "regContact" and "otp" as text.
    static nlohmann::ordered_json codeRequestBody(nlohmann::ordered_json leading,
                                                  const nlohmann::ordered_json &formValues,
                                                  const QVariantMap &routeArguments);

    // The master contact as the account endpoints take it: the dial code and the
    // national number, as text.
    static void writeMasterContact(nlohmann::ordered_json &body, const ui::PhoneNumber &number);

private:
    // Whether a save should stop after a co_await: its screen has been left.
    bool isLeft(const async::Lifeline &life) const { return life.gone() || isClosed(); }
};

}  // namespace ferrowin
