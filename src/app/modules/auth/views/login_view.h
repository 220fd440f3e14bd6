/*
 * Declares the sign-in view. Its getters return the phone field, the user-contact and password
 * fields, and the Sign In button; all four are created in the constructor and owned by their Qt
 * parents.
 */
#pragma once

#include <QWidget>

class QPushButton;

namespace ferrowin {

class LoginController;
class RmButton;

namespace forms {
class TextField;
}
namespace ui {
class PhoneField;
}

// The sign-in screen.
class LoginView : public QWidget {
    Q_OBJECT
public:
    explicit LoginView(LoginController &controller, QWidget *parent = nullptr);

    ui::PhoneField *phoneField() const { return m_phone; }
    forms::TextField *userContactField() const { return m_userContact; }
    forms::TextField *passwordField() const { return m_password; }
    RmButton *signInButton() const { return m_signIn; }

private:
    ui::PhoneField *m_phone;
    forms::TextField *m_userContact;
    forms::TextField *m_password;
    RmButton *m_signIn;
};

}  // namespace ferrowin
