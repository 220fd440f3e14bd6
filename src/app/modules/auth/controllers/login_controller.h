#pragma once

#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/server/sign_in_rules.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/phone_field.h"

#include <QPointer>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QWidget;

namespace ferrowin {

// Sign-in: the club's master contact, the staff member's contact and password, sent to
// the server; the token that comes back opens the shell.
class LoginController : public state::Controller, public PageFormContract {
    Q_OBJECT
public:
    static constexpr int kUserContactMinimum = kStaffContactMinimumDigits;

    // The "Master Contact" field: India and no number at first.
    state::Observable<ui::PhoneNumber> phoneController{{QStringLiteral("IN"), QString()}};
    state::Observable<bool> hidePassword{true};

    // Runs once the form is valid; the button state tells how it went.
    QCoro::Task<> saveFormData() override;
    // Fills the demo account and submits at once, as "Sign In" would.
    void demoCredentials();

    // {"deviceInfo", "loginType", "countryCode", "regContact", "loginUserName", "loginPassword"}
    static nlohmann::ordered_json signInBody(nlohmann::ordered_json deviceInfo, const ui::PhoneNumber &master,
                                             const QString &userContact, const QString &password);

    // The page whose fields the submit takes the focus from; set by the view.
    void setPage(QWidget *page) { m_page = page; }

protected:
    void onInit() override;

private:
    QPointer<QWidget> m_page;
};

}  // namespace ferrowin
