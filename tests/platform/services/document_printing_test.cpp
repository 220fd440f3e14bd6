/*
 * Tests the "pdf" library loaded on demand and the desktop save picker. PrintLibrary looks up
 * three functions by name: createDialog yields a QPrintDialog whose printer is set to write a PDF
 * file, printPdf prints a document through it, and createPages reads the written file back to
 * count its pages. The second test points HOME and XDG_CONFIG_HOME at a temporary folder and
 * creates different user folders for each case. It then checks saveFolder() and the folder a
 * DesktopFilePickers save dialog opens in, cancels that dialog and expects an empty answer.
 */
#include "platform/services/on_demand.h"
#include "platform/services/pickers.h"
#include "platform/ui/pdf_preview.h"
#include "support/pdf_sample.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <memory>

using namespace ferrowin::services;

namespace {

// Each member holds what onDemandFunction returns for the named function; the test checks all
// three are non-null before use.
struct PrintLibrary {
    decltype(ferrowinCreatePrintDialog) *createDialog =
        onDemandFunction<decltype(ferrowinCreatePrintDialog)>("pdf", "ferrowinCreatePrintDialog");
    decltype(ferrowinPrintPdf) *printPdf = onDemandFunction<decltype(ferrowinPrintPdf)>("pdf", "ferrowinPrintPdf");
    decltype(ferrowinCreatePdfPages) *createPages =
        onDemandFunction<decltype(ferrowinCreatePdfPages)>("pdf", "ferrowinCreatePdfPages");
};

// Returns empty bytes when the file cannot be opened, which is how a case that wrote no file is
// recognised.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Print to File" of a whole document keeps the document the server made, its text with
// it; some of its pages are drawn into a new file of just those pages; and what is not a
// document goes nowhere.
TEST(DocumentPrinting, PrintToFileKeepsTheDocumentAsMadeAndDrawsOnlyChosenPages)
{
    PrintLibrary library;
    ASSERT_TRUE(library.createDialog && library.printPdf && library.createPages);
    const QByteArray invoice = test::textPdf(
        {QStringLiteral("Invoice 0142 Ayaan Pillai"), QStringLiteral("Page two"), QStringLiteral("Page three")});
    QTemporaryDir folder;
    struct Case {
        const char *name;
        QByteArray document;
        int fromPage, toPage;  // 0: the whole document
        bool printed;
        int pages;  // of the file written; 0: none written
    };
    const Case cases[] = {
        {"whole document", invoice, 0, 0, true, 3},
        {"pages 2 to 3", invoice, 2, 3, true, 2},
        {"not a document", QByteArray("<html>Server error</html>"), 0, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        std::unique_ptr<QDialog> dialog(library.createDialog(QStringLiteral("invoice"), nullptr));
        // The dialog is used as a QPrintDialog; its printer writes PDF to path, so each print
        // leaves a file to inspect.
        QPrinter *printer = static_cast<QPrintDialog *>(dialog.get())->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        if (c.fromPage > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(c.fromPage, c.toPage);
        }
        // printPdf returns whether it printed; the HTML case must return false and write no file.
        EXPECT_EQ(library.printPdf(dialog.get(), c.document), c.printed);
        const QByteArray written = readAll(path);
        if (c.pages == 0) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        // Only a whole-document print must leave the bytes as given; a page range is drawn into a
        // new file, so only its page count is checked.
        if (c.fromPage == 0)
            EXPECT_EQ(written, c.document) << "the file is not the document as the server made it";
        QWidget host;
        std::unique_ptr<ferrowin::ui::PdfPagesDrawing> pages(library.createPages(&host));
        pages->show(written);
        ASSERT_TRUE(pages->isReady());
        EXPECT_EQ(pages->pageCount(), c.pages);
    }
}

// A new file is offered in the user's documents, else downloads, else home: never in the
// folder the program was started from.
TEST(DocumentPrinting, ASaveDialogOpensInTheUsersDocumentsOrDownloads)
{
    // Saved so the user's environment is restored after the cases.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir user;
    qputenv("HOME", user.path().toUtf8());
    // Config home moved into the temporary folder so the folder lookup reads no settings of the
    // real user.
    qputenv("XDG_CONFIG_HOME", (user.path() + QStringLiteral("/.config")).toUtf8());
    struct Case {
        const char *name;
        const char *makes;  // the folders the user has
        const char *expected;
    };
    const Case cases[] = {
        {"documents", "Documents Downloads", "Documents"},
        {"downloads only", "Downloads", "Downloads"},
        {"neither", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir root(user.path());
        // Emptied and remade so each case starts with only the folders it lists.
        root.removeRecursively();
        root.mkpath(QStringLiteral("."));
        for (const QString &made : QString::fromLatin1(c.makes).split(u' ', Qt::SkipEmptyParts))
            root.mkpath(made);
        // With an empty expected name, filePath gives the temporary home itself, the fallback when
        // neither folder exists.
        const QString expected = QDir::cleanPath(root.filePath(QString::fromLatin1(c.expected)));
        EXPECT_EQ(QDir::cleanPath(saveFolder()), expected);

        DesktopFilePickers pickers;
        QString chosen = QStringLiteral("unanswered");
        // The coroutine runs until it awaits the picker, so the save dialog is open once ask()
        // returns.
        auto ask = [&pickers, &chosen]() -> QCoro::Task<> {
            chosen = co_await pickers.pickSaveFile(
                {QStringLiteral("Share"), {QStringLiteral("PDF (*.pdf)")}, QStringLiteral("invoice.pdf")});
        };
        auto asked = ask();
        QFileDialog *dialog = nullptr;
        // The visible QFileDialog among top-level widgets is the one the picker opened.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QFileDialog *>(widget); candidate && candidate->isVisible())
                dialog = candidate;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QDir::cleanPath(dialog->directory().absolutePath()), expected);
        dialog->reject();
        // Waits while events run until the coroutine resumes after the reject.
        QTRY_VERIFY(chosen != QStringLiteral("unanswered"));
        EXPECT_TRUE(chosen.isEmpty());
    }
    qputenv("HOME", home);
    // Unset again if it was unset before, otherwise set back to its old value.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
}

}  // namespace
