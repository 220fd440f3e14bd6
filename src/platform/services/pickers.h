#pragma once

#include "platform/services/seam.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

namespace ferrowin::services {

struct FileQuestion {
    QString caption;
    QStringList nameFilters;     // "Images (*.png *.jpg)"
    QString suggestedName = {};  // where a file is saved: the name offered at first
};

// Where a new file is offered to go at first: the user's documents folder, else the
// downloads folder, else the home folder; never the program's working folder.
QString saveFolder();

// Lets the user pick one existing file without blocking the event loop.
class FilePickers {
public:
    virtual ~FilePickers() = default;
    // The chosen file's path, "" when the user picked nothing.
    virtual QCoro::Task<QString> pickFile(FileQuestion question) = 0;
    // Where to save a new file: the chosen path, "" when the user chose nothing.
    virtual QCoro::Task<QString> pickSaveFile(FileQuestion question) = 0;
};

// The registered implementation, or the desktop's file dialog.
FilePickers &filePickers();

class DesktopFilePickers : public QObject, public FilePickers {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<QString> pickFile(FileQuestion question) override;
    QCoro::Task<QString> pickSaveFile(FileQuestion question) override;
};

// Answers each question, to open or to save, with the next file it was given ("" when
// none is left) and keeps every question it was asked.
class ScriptedFilePickers : public TestSeam<FilePickers> {
public:
    explicit ScriptedFilePickers(QObject *parent = nullptr) : TestSeam(parent) {}

    QCoro::Task<QString> pickFile(FileQuestion question) override;
    QCoro::Task<QString> pickSaveFile(FileQuestion question) override;
    void setNextFile(const QString &path) { m_files.push(path); }
    const std::vector<FileQuestion> &asked() const { return m_asked; }

private:
    AnswerQueue<QString> m_files;
    std::vector<FileQuestion> m_asked;
};

}  // namespace ferrowin::services
