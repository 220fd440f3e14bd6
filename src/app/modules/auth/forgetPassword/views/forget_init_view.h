#pragma once

#include <QWidget>

class QToolButton;

namespace ferrowin {

class ForgetInitController;
class RmButton;

namespace forms {
class TextField;
}
namespace ui {
class PhoneField;
}

// "Reset Password": the club's master contact, the staff member's contact and
// "Send OTP", under a bar whose back arrow returns to the sign-in screen.
class ForgetInitView : public QWidget {
    Q_OBJECT
public:
    explicit ForgetInitView(ForgetInitController &controller, QWidget *parent = nullptr);

    ui::PhoneField *phoneField() const { return m_phone; }
    forms::TextField *staffContactField() const { return m_staffContact; }
    RmButton *sendButton() const { return m_send; }
    QToolButton *backButton() const { return m_back; }

private:
    ui::PhoneField *m_phone;
    forms::TextField *m_staffContact;
    RmButton *m_send;
    QToolButton *m_back;
};

}  // namespace ferrowin
