#include "platform/services/pickers.h"

#include "platform/services/dialog_answer.h"

#include <QApplication>
#include <QFileDialog>

namespace ferrowin::services {

FilePickers &filePickers()
{
    return registeredOr<FilePickers, DesktopFilePickers>();
}

QCoro::Task<QString> DesktopFilePickers::pickFile(FileQuestion question)
{
    auto *dialog = new QFileDialog(QApplication::activeWindow(), question.caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(question.nameFilters);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_return co_await DialogAnswer<QString>(
        dialog, &QDialog::finished,
        [dialog](int result) {
            const QStringList chosen = dialog->selectedFiles();
            return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.front() : QString();
        },
        QString());
}

QCoro::Task<QString> DesktopFilePickers::pickSaveFile(FileQuestion question)
{
    auto *dialog = new QFileDialog(QApplication::activeWindow(), question.caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(question.nameFilters);
    dialog->selectFile(question.suggestedName);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_return co_await DialogAnswer<QString>(
        dialog, &QDialog::finished,
        [dialog](int result) {
            const QStringList chosen = dialog->selectedFiles();
            return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.front() : QString();
        },
        QString());
}

QCoro::Task<QString> ScriptedFilePickers::pickSaveFile(FileQuestion question)
{
    m_asked.push_back(std::move(question));
    co_return m_files.next(QString());
}

QCoro::Task<QString> ScriptedFilePickers::pickFile(FileQuestion question)
{
    m_asked.push_back(std::move(question));
    co_return m_files.next(QString());
}

}  // namespace ferrowin::services
