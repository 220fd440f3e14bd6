#pragma once

#include "platform/services/seam.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace ferrowin::services {

struct ConfirmationQuestion {
    QString title;
    QString message;  // "" for none
    QString confirmLabel;
    QString cancelLabel;       // "" for a notice: the confirm button alone
    bool destructive = false;  // the confirm button is drawn as a destructive action
    bool dismissible = true;   // Esc or the window's close button answer "cancel"
    // The question opens with the focus on cancel, so that a Return pressed without
    // reading does nothing: for an action that sends, reloads or signs out. A destructive
    // action opens on cancel in any case.
    bool safeDefault = false;
};

// Asks the user a yes-or-no question without blocking the event loop.
class ConfirmationDialogs {
public:
    virtual ~ConfirmationDialogs() = default;
    // true when the confirm button closed the question.
    virtual QCoro::Task<bool> confirm(ConfirmationQuestion question) = 0;
};

// The registered implementation, or the desktop's dialogs.
ConfirmationDialogs &confirmationDialogs();

class DesktopConfirmationDialogs : public QObject, public ConfirmationDialogs {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<bool> confirm(ConfirmationQuestion question) override;
};

// Answers each question with the next answer it was given (cancel when none is left)
// and keeps every question it was asked.
class ScriptedConfirmationDialogs : public TestSeam<ConfirmationDialogs> {
public:
    explicit ScriptedConfirmationDialogs(QObject *parent = nullptr) : TestSeam(parent) {}

    QCoro::Task<bool> confirm(ConfirmationQuestion question) override;
    void setNextAnswer(bool confirmed) { m_answers.push(confirmed); }
    const std::vector<ConfirmationQuestion> &asked() const { return m_asked; }

private:
    AnswerQueue<bool> m_answers;
    std::vector<ConfirmationQuestion> m_asked;
};

}  // namespace ferrowin::services
