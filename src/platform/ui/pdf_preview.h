#pragma once

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;

namespace ferrowin::ui {

// What shows a PDF document's pages: Qt PDF, in a library opened when the first preview is
// made.
class PdfPagesDrawing {
public:
    virtual ~PdfPagesDrawing() = default;
    // The widget the pages are shown in, a child of the parent it was made for.
    virtual QWidget *widget() = 0;
    // Shows the document, one page under the other, each as wide as the widget.
    virtual void show(const QByteArray &pdf) = 0;
    // Whether the document shown was read; false while none is shown.
    virtual bool isReady() const = 0;
    virtual int pageCount() const = 0;
    // Called each time a document shown has been read, or could not be.
    virtual void whenRead(std::function<void()> read) = 0;
};

// A document's pages, one under the other, fitted to the width. A screen reader hears its
// accessible name (what the document is) and its number of pages.
class PdfPreview : public QWidget {
    Q_OBJECT
public:
    explicit PdfPreview(QWidget *parent = nullptr);
    ~PdfPreview() override;

    // Shows the document; the same document already shown stays as it is.
    void show(const QByteArray &pdf);
    bool isReady() const;
    int pageCount() const;

private:
    void tellWhatIsShown();

    std::unique_ptr<PdfPagesDrawing> m_drawing;
    QByteArray m_shown;
};

}  // namespace ferrowin::ui

// The on-demand library's entry points.
extern "C" ferrowin::ui::PdfPagesDrawing *ferrowinCreatePdfPages(QWidget *parent);
// The system's print dialog for a document of that name, with its own printer.
extern "C" QDialog *ferrowinCreatePrintDialog(const QString &documentName, QWidget *parent);
// Prints the document on the printer of an accepted print dialog, one sheet per page; false
// when the document could not be read or the printer failed.
extern "C" bool ferrowinPrintPdf(QDialog *printDialog, const QByteArray &pdf);
