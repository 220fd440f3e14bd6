#pragma once

#include "platform/services/seam.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace ferrowin::services {

// Prints a finished PDF document through the system's print dialog, without blocking
// the event loop.
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;
    // Whether the print action is offered at all.
    virtual bool canPrint() const = 0;
    // true when the document went to the printer; false when the user cancelled or the
    // document could not be read.
    virtual QCoro::Task<bool> print(QByteArray pdf, QString documentName) = 0;
};

// The registered printer, or the desktop's print dialog.
DocumentPrinter &documentPrinter();

class DesktopDocumentPrinter : public QObject, public DocumentPrinter {
    Q_OBJECT
public:
    using QObject::QObject;
    bool canPrint() const override { return true; }
    QCoro::Task<bool> print(QByteArray pdf, QString documentName) override;
};

// Keeps every document it was asked to print and answers with the next answer it was
// given (printed, when none is left).
class RecordingDocumentPrinter : public TestSeam<DocumentPrinter> {
public:
    struct Job {
        QByteArray pdf;
        QString documentName;
    };

    explicit RecordingDocumentPrinter(QObject *parent = nullptr) : TestSeam(parent) {}

    bool canPrint() const override { return m_canPrint; }
    QCoro::Task<bool> print(QByteArray pdf, QString documentName) override;
    void setCanPrint(bool canPrint) { m_canPrint = canPrint; }
    void setNextAnswer(bool printed) { m_answers.push(printed); }
    const std::vector<Job> &jobs() const { return m_jobs; }

private:
    bool m_canPrint = true;
    AnswerQueue<bool> m_answers;
    std::vector<Job> m_jobs;
};

}  // namespace ferrowin::services
