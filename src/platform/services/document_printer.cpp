/*
 * Prints a PDF either through a print dialog and printing function looked up at run time, or by
 * recording the job and answering from a queue.
 */
#include "platform/services/document_printer.h"

#include "platform/services/dialog_answer.h"

#include "platform/services/on_demand.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/pdf_preview.h"

#include <QDialog>
#include <QPointer>

namespace ferrowin::services {

DocumentPrinter &documentPrinter()
{
    return registeredOr<DocumentPrinter, DesktopDocumentPrinter>();
}

QCoro::Task<bool> DesktopDocumentPrinter::print(QByteArray pdf, QString documentName)
{
    // Both functions are looked up once, on the first print; if either lookup yields null, every
    // print returns false without showing a dialog.
    static auto *createDialog =
        onDemandFunction<decltype(ferrowinCreatePrintDialog)>("pdf", "ferrowinCreatePrintDialog");
    static auto *printPdf = onDemandFunction<decltype(ferrowinPrintPdf)>("pdf", "ferrowinPrintPdf");
    if (!createDialog || !printPdf)
        co_return false;
    QPointer<QDialog> dialog = createDialog(documentName, ui::dialogParent());
    // Deleting on close is switched off so the dialog outlives its finished signal, because
    // printPdf prints through it; the QPointer notices if it goes anyway.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::openModal(dialog);
    const bool accepted = co_await DialogAnswer<bool>(
        dialog.data(), &QDialog::finished, [](int result) { return result == QDialog::Accepted; }, false);
    // The printer goes with the dialog: print first, then let both go.
    const bool printed = accepted && dialog && printPdf(dialog.data(), pdf);
    // Released only after printing.
    if (dialog)
        dialog->deleteLater();
    co_return printed;
}

QCoro::Task<bool> RecordingDocumentPrinter::print(QByteArray pdf, QString documentName)
{
    m_jobs.push_back({std::move(pdf), std::move(documentName)});
    // Answers printed when no answer is queued.
    co_return m_answers.next(true);
}

}  // namespace ferrowin::services
