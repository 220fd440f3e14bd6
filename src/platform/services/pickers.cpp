#include "platform/services/pickers.h"

#include "platform/services/dialog_answer.h"
#include "platform/services/seam.h"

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

ScriptedFilePickers::ScriptedFilePickers(QObject *parent) : QObject(parent)
{
    state::Registry::instance().put<FilePickers>(this);
}

ScriptedFilePickers::~ScriptedFilePickers()
{
    state::Registry::instance().remove<FilePickers>(this);
}

QCoro::Task<QString> ScriptedFilePickers::pickFile(FileQuestion question)
{
    m_asked.push_back(std::move(question));
    QString file;
    if (!m_files.empty()) {
        file = m_files.front();
        m_files.pop_front();
    }
    co_return file;
}

}  // namespace ferrowin::services
