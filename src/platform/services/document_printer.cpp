#include "platform/services/document_printer.h"

#include "platform/services/dialog_answer.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtPdf/QPdfDocument>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <memory>

namespace ferrowin::services {
namespace {

// Draws each page of the document at the printer's resolution, one sheet per page.
bool printPages(QPdfDocument &document, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect sheet = painter.viewport();
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !printer.newPage())
            return false;
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels = (points * printer.resolution() / 72.0).toSize().boundedTo(sheet.size() * 2);
        const QImage image = document.render(page, pixels);
        const QSize fitted = image.size().scaled(sheet.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(sheet.topLeft(), fitted), image);
    }
    return painter.end();
}

}  // namespace

DocumentPrinter &documentPrinter()
{
    return registeredOr<DocumentPrinter, DesktopDocumentPrinter>();
}

QCoro::Task<bool> DesktopDocumentPrinter::print(QByteArray pdf, QString documentName)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    auto *dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const bool accepted = co_await DialogAnswer<bool>(
        dialog, &QDialog::finished, [](int result) { return result == QDialog::Accepted; }, false);
    if (!accepted)
        co_return false;
    QBuffer bytes(&pdf);
    bytes.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&bytes);
    if (document.status() != QPdfDocument::Status::Ready)
        co_return false;
    co_return printPages(document, *printer);
}

QCoro::Task<bool> RecordingDocumentPrinter::print(QByteArray pdf, QString documentName)
{
    m_jobs.push_back({std::move(pdf), std::move(documentName)});
    co_return m_answers.next(true);
}

}  // namespace ferrowin::services
