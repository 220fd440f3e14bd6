/*
 * Implements the file pickers. The desktop one opens a modal QFileDialog and awaits its finished
 * signal without blocking, and the scripted one records each question and answers from a queue.
 * filePickers gives the registered implementation or else the desktop one.
 */
#include "platform/services/pickers.h"

#include "platform/services/dialog_answer.h"
#include "platform/ui/modal_host.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace ferrowin::services {

FilePickers &filePickers()
{
    return registeredOr<FilePickers, DesktopFilePickers>();
}

QString saveFolder()
{
    // Documents is tried before Downloads; a location counts only when it is non-empty and an
    // existing folder, with the home folder as the last resort.
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

namespace {

// The file dialog for a question, open and deleted once it closes.
QFileDialog *openFileDialog(const FileQuestion &question, bool toSave)
{
    auto *dialog = new QFileDialog(ui::dialogParent(), question.caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(toSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(toSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(question.nameFilters);
    // Only a save dialog starts in the save folder; an open dialog keeps the dialog's default
    // folder.
    if (toSave)
        dialog->setDirectory(saveFolder());
    if (!question.suggestedName.isEmpty())
        dialog->selectFile(question.suggestedName);
    ui::openModal(dialog);
    return dialog;
}

QCoro::Task<QString> chosenFile(QFileDialog *dialog)
{
    co_return co_await DialogAnswer<QString>(
        dialog, &QDialog::finished,
        [dialog](int result) {
            const QStringList chosen = dialog->selectedFiles();
            // A rejected dialog and an empty selection both give an empty string, the answer for
            // nothing picked.
            return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.front() : QString();
        },
        QString());
}

}  // namespace

QCoro::Task<QString> DesktopFilePickers::pickFile(FileQuestion question)
{
    co_return co_await chosenFile(openFileDialog(question, false));
}

QCoro::Task<QString> DesktopFilePickers::pickSaveFile(FileQuestion question)
{
    co_return co_await chosenFile(openFileDialog(question, true));
}

QCoro::Task<QString> ScriptedFilePickers::pickSaveFile(FileQuestion question)
{
    m_asked.push_back(std::move(question));
    // An exhausted queue answers an empty string, as if the user picked nothing.
    co_return m_files.next(QString());
}

QCoro::Task<QString> ScriptedFilePickers::pickFile(FileQuestion question)
{
    m_asked.push_back(std::move(question));
    co_return m_files.next(QString());
}

}  // namespace ferrowin::services
