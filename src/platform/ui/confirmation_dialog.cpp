/*
 * Asks a yes-or-no question in a window-modal dialog and reports it through answered. The
 * constructor lays out a bold title, an optional wrapping message with its numbers kept whole, and
 * Cancel and Confirm buttons that call done directly. done and the destructor both end in answer,
 * whose m_answered flag lets only the first emit, so the answer is reported exactly once.
 */
#include "platform/ui/confirmation_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ferrowin::ui {
namespace {

constexpr int kMessageMinimumWidth = 280;

QPushButton *dialogButton(const QString &label, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(label);
    return button;
}

}  // namespace

// Example: in "Call +91 98123 now" the space after 1 becomes a no-break space, while the space
// before "now" stays breakable.
QString withNumbersKeptWhole(const QString &text)
{
    // A space after a digit or a currency sign, before a digit, a sign or a currency sign.
    static const QRegularExpression inside(QStringLiteral(R"((?<=[\d\p{Sc}]) (?=[\d\p{Sc}+]))"));
    QString kept = text;
    kept.replace(inside, QString(QChar::Nbsp));
    return kept;
}

ConfirmationDialog::ConfirmationDialog(const services::ConfirmationQuestion &question, QWidget *parent)
    : QDialog(parent), m_dismissible(question.dismissible)
{
    setObjectName(QStringLiteral("confirmationDialog"));
    setWindowTitle(question.title);
    setAccessibleName(question.title);
    setWindowModality(Qt::WindowModal);

    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(question.title, this);
    title->setObjectName(QStringLiteral("confirmationTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    column->addWidget(title);
    if (!question.message.isEmpty()) {
        auto *message = new QLabel(withNumbersKeptWhole(question.message), this);
        message->setObjectName(QStringLiteral("confirmationMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        // Wide enough for a sentence with a phone number on its line.
        message->setMinimumWidth(kMessageMinimumWidth);
        column->addWidget(message);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = dialogButton(question.cancelLabel, QStringLiteral("cancelButton"), this);
    auto *confirm = dialogButton(question.confirmLabel, QStringLiteral("confirmButton"), this);
    confirm->setProperty("destructive", question.destructive);
    // Example: a destructive question with a cancel label puts Enter and the focus on Cancel; with
    // no cancel label, the only visible button, Confirm, keeps them.
    const bool opensOnCancel = (question.destructive || question.safeDefault) && !question.cancelLabel.isEmpty();
    confirm->setDefault(!opensOnCancel);
    cancel->setDefault(opensOnCancel);
    (opensOnCancel ? cancel : confirm)->setFocus(Qt::OtherFocusReason);
    buttons->addWidget(cancel);
    // A notice has only its confirm button.
    if (question.cancelLabel.isEmpty())
        cancel->hide();
    buttons->addWidget(confirm);
    column->addLayout(buttons);

    // The buttons call done, not reject, so Cancel still closes a question that may not be
    // dismissed.
    connect(cancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(confirm, &QPushButton::clicked, this, [this] { done(Accepted); });
}

ConfirmationDialog::~ConfirmationDialog()
{
    // Destruction counts as cancel when no button answered; after an answer, the guard in answer
    // makes this emit nothing.
    answer(false);
}

void ConfirmationDialog::done(int result)
{
    // The result is set and the dialog hidden before answered is emitted.
    QDialog::done(result);
    answer(result == Accepted);
}

void ConfirmationDialog::reject()
{
    if (m_dismissible)
        done(Rejected);
}

void ConfirmationDialog::answer(bool confirmed)
{
    if (m_answered)
        return;
    m_answered = true;
    emit answered(confirmed);
}

}  // namespace ferrowin::ui
