#pragma once

#include "platform/services/dialogs.h"

#include <QDialog>

namespace ferrowin::ui {

// text with a no-break space wherever a space stands inside a number or joins it to its
// sign or currency ("+91 9812345670", "₹ 1,500"), so that a wrapped line never breaks a
// phone number or an amount; every other space may still break.
QString withNumbersKeptWhole(const QString &text);

// A yes-or-no question in a window-modal dialog. It answers exactly once: with the
// button that closed it, or "cancel" when it goes away unanswered.
class ConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmationDialog(const services::ConfirmationQuestion &question, QWidget *parent = nullptr);
    ~ConfirmationDialog() override;

    void done(int result) override;
    // Esc and the window's close button come here; a question that may not be
    // dismissed stays open until one of its buttons is pressed.
    void reject() override;

signals:
    void answered(bool confirmed);

private:
    void answer(bool confirmed);

    bool m_dismissible;
    bool m_answered = false;
};

}  // namespace ferrowin::ui
