/*
 * Asks confirmation questions in two ways: with a modal desktop dialog awaited from the event
 * loop, or with scripted answers that record each question.
 */
#include "platform/services/dialogs.h"

#include "platform/services/dialog_answer.h"
#include "platform/ui/confirmation_dialog.h"
#include "platform/ui/modal_host.h"

namespace ferrowin::services {

ConfirmationDialogs &confirmationDialogs()
{
    return registeredOr<ConfirmationDialogs, DesktopConfirmationDialogs>();
}

QCoro::Task<bool> DesktopConfirmationDialogs::confirm(ConfirmationQuestion question)
{
    // The dialog deletes itself on closing, and DialogAnswer resolves to false if it goes without
    // answering.
    auto *dialog = new ui::ConfirmationDialog(question, ui::dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ui::openModal(dialog);
    co_return co_await DialogAnswer<bool>(
        dialog, &ui::ConfirmationDialog::answered, [](bool confirmed) { return confirmed; }, false);
}

// Answers at once, with no dialog and no waiting.
QCoro::Task<bool> ScriptedConfirmationDialogs::confirm(ConfirmationQuestion question)
{
    m_asked.push_back(std::move(question));
    co_return m_answers.next(false);
}

}  // namespace ferrowin::services
