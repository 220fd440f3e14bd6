// PDF pages and printing, on demand: Qt PDF (with its image codecs) and Qt Print Support.

#include "platform/ui/pdf_preview.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtPdf/QPdfDocument>
#include <QtPdfWidgets/QPdfView>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace {

class QtPdfPages final : public ferrowin::ui::PdfPagesDrawing {
public:
    // The document is the view's sibling, made after it and so deleted after it: a document
    // closing while its view is half gone would reach into the view.
    explicit QtPdfPages(QWidget *parent) : m_view(new QPdfView(parent)), m_document(new QPdfDocument(parent))
    {
        m_view->setDocument(m_document);
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }

    // The document lets go of the bytes while they are still there.
    ~QtPdfPages() override { m_document->close(); }

    QWidget *widget() override { return m_view; }

    void show(const QByteArray &pdf) override
    {
        m_document->close();
        m_device.close();
        // The bytes stay with the device the document reads from.
        m_bytes = pdf;
        m_device.setData(m_bytes);
        m_device.open(QIODevice::ReadOnly);
        m_document->load(&m_device);
    }

    bool isReady() const override { return m_document->status() == QPdfDocument::Status::Ready; }
    int pageCount() const override { return m_document->pageCount(); }

    void whenRead(std::function<void()> read) override
    {
        QObject::connect(m_document, &QPdfDocument::statusChanged, m_view,
                         [read = std::move(read)](QPdfDocument::Status status) {
                             if (status == QPdfDocument::Status::Ready || status == QPdfDocument::Status::Error)
                                 read();
                         });
    }

private:
    QPdfView *m_view;
    QPdfDocument *m_document;
    QByteArray m_bytes;
    QBuffer m_device;
};

// The print dialog keeps the printer it sets up.
class OwnPrinterDialog final : public QPrintDialog {
public:
    OwnPrinterDialog(std::unique_ptr<QPrinter> printer, QWidget *parent)
        : QPrintDialog(printer.get(), parent), m_printer(std::move(printer))
    {}

private:
    std::unique_ptr<QPrinter> m_printer;
};

// Draws each page of the document at the printer's resolution, one sheet per page: only
// where the document cannot go as it is (some of its pages, to a file).
bool printPages(QPdfDocument &document, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect sheet = painter.viewport();
    const bool someOnly = printer.printRange() == QPrinter::PageRange;
    const int first = someOnly ? std::max(printer.fromPage(), 1) - 1 : 0;
    const int last = someOnly ? std::min(printer.toPage(), document.pageCount()) - 1 : document.pageCount() - 1;
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            return false;
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels = (points * printer.resolution() / 72.0).toSize().boundedTo(sheet.size() * 2);
        const QImage image = document.render(page, pixels);
        const QSize fitted = image.size().scaled(sheet.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(sheet.topLeft(), fitted), image);
    }
    return painter.end();
}

// "Print to File" of the whole document: the file is the document the server made, with
// its text and vectors.
bool saveAsMade(const QByteArray &pdf, const QString &path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

// A printer of the print system is handed the document itself, with what the dialog set;
// the print system lays its pages out for the printer.
bool handToPrintSystem(const QByteArray &pdf, const QPrinter &printer)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ferrowin-print-XXXXXX.pdf"));
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return false;
    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", QByteArray::number(std::max(printer.copyCount(), 1)).constData(), count, &options);
    count = cupsAddOption("collate", printer.collateCopies() ? "true" : "false", count, &options);
    if (printer.printRange() == QPrinter::PageRange) {
        const QByteArray pages = QByteArray::number(printer.fromPage()) + '-' + QByteArray::number(printer.toPage());
        count = cupsAddOption("page-ranges", pages.constData(), count, &options);
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        count = cupsAddOption("sides", "one-sided", count, &options);
        break;
    case QPrinter::DuplexLongSide:
        count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
        break;
    case QPrinter::DuplexShortSide:
        count = cupsAddOption("sides", "two-sided-short-edge", count, &options);
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        count = cupsAddOption("print-color-mode", "monochrome", count, &options);
    const int job =
        cupsPrintFile(printer.printerName().toUtf8().constData(), QFile::encodeName(file.fileName()).constData(),
                      printer.docName().toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    return job > 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ferrowin::ui::PdfPagesDrawing *ferrowinCreatePdfPages(QWidget *parent)
{
    return new QtPdfPages(parent);
}

extern "C" __attribute__((visibility("default"))) QDialog *ferrowinCreatePrintDialog(const QString &documentName,
                                                                                     QWidget *parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    return new OwnPrinterDialog(std::move(printer), parent);
}

extern "C" __attribute__((visibility("default"))) bool ferrowinPrintPdf(QDialog *printDialog, const QByteArray &pdf)
{
    auto *dialog = dynamic_cast<QPrintDialog *>(printDialog);
    if (!dialog || !dialog->printer())
        return false;
    // Only a document that reads as one goes out.
    QByteArray bytes = pdf;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&device);
    if (document.status() != QPdfDocument::Status::Ready)
        return false;
    QPrinter &printer = *dialog->printer();
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (toFile && printer.printRange() != QPrinter::PageRange)
        return saveAsMade(pdf, printer.outputFileName());
    if (!toFile && printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        return handToPrintSystem(pdf, printer);
    return printPages(document, printer);
}
