/*
 * Declares the new-password page. Its accessors return the two password fields and the button. All
 * three pointers are set once, in the constructor.
 */
#pragma once

#include <QWidget>

namespace ferrowin {

class ForgetFormController;
class RmButton;

namespace forms {
class TextField;
}

// The new password, twice, and "Set New Password".
class ForgetFormView : public QWidget {
    Q_OBJECT
public:
    explicit ForgetFormView(ForgetFormController &controller, QWidget *parent = nullptr);

    forms::TextField *newPasswordField() const { return m_newPassword; }
    forms::TextField *confirmPasswordField() const { return m_confirm; }
    RmButton *setPasswordButton() const { return m_setPassword; }

private:
    forms::TextField *m_newPassword;
    forms::TextField *m_confirm;
    RmButton *m_setPassword;
};

}  // namespace ferrowin
