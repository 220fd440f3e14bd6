#pragma once

#include <QWidget>

namespace ferrowin {

class OneTimeCodeController;
class RmButton;

namespace ui {
class OtpField;
}

// The one-time-code screen of sign-up and recovery: the six-cell code field and
// "CONTINUE"; filling the sixth cell continues as the button does.
class OneTimeCodeView : public QWidget {
    Q_OBJECT
public:
    explicit OneTimeCodeView(OneTimeCodeController &controller, QWidget *parent = nullptr);

    ui::OtpField *codeField() const { return m_code; }
    RmButton *continueButton() const { return m_continue; }

private:
    ui::OtpField *m_code;
    RmButton *m_continue;
};

}  // namespace ferrowin
