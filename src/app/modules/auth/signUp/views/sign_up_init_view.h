#pragma once

#include <QWidget>

namespace ferrowin {

class RmButton;
class SignUpInitController;

namespace ui {
class PhoneField;
}

// "New Account": the club's master contact and "Send OTP".
class SignUpInitView : public QWidget {
    Q_OBJECT
public:
    explicit SignUpInitView(SignUpInitController &controller, QWidget *parent = nullptr);

    ui::PhoneField *phoneField() const { return m_phone; }
    RmButton *sendButton() const { return m_send; }

private:
    ui::PhoneField *m_phone;
    RmButton *m_send;
};

}  // namespace ferrowin
