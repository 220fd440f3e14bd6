#pragma once

#include "platform/services/dialogs.h"

#include <QDialog>

namespace ferrowin::ui {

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
