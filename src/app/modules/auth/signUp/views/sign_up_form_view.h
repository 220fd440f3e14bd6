#pragma once

#include <QWidget>

namespace ferrowin {

class RmButton;
class SignUpFormController;

namespace forms {
class Field;
class Form;
}  // namespace forms

// The registration form of a new club and "SIGN UP".
class SignUpFormView : public QWidget {
    Q_OBJECT
public:
    explicit SignUpFormView(SignUpFormController &controller, QWidget *parent = nullptr);

    forms::Form *form() const { return m_form; }
    forms::Field *field(const QString &name) const;
    RmButton *signUpButton() const { return m_signUp; }

private:
    forms::Form *m_form;
    RmButton *m_signUp;
};

}  // namespace ferrowin
