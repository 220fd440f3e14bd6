// PDF pages and printing, on demand: Qt PDF (with its image codecs) and Qt Print Support.

#include "platform/ui/pdf_preview.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtPdf/QPdfDocument>
#include <QtPdfWidgets/QPdfView>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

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
    QByteArray bytes = pdf;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&device);
    if (document.status() != QPdfDocument::Status::Ready)
        return false;
    return printPages(document, *dialog->printer());
}
