// Handing a one-page invoice, as the server makes it, to "Print to File": the document as
// made (its text and vectors kept) against the raster way, which draws each page as a
// picture at the printer's resolution. The goal is at most 1 s for the invoice; the run
// prints each way's file size beside its time.

#include "platform/services/on_demand.h"
#include "platform/ui/pdf_preview.h"

#include "pdf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <memory>

namespace {

QByteArray invoice()
{
    std::vector<std::string> lines = {"Invoice 2026-0142", "Member: Ayaan Pillai (FW1)", "Package: Monthly Gym"};
    for (int line = 0; line < 30; ++line)
        lines.push_back("Item " + std::to_string(line + 1) + "  Personal training session  1 x 500.00  500.00");
    lines.push_back("Total  15,000.00   Paid  15,000.00   Balance  0.00");
    const std::string pdf = standin::renderPdf("Ferrowin Fitness Club", lines);
    return QByteArray(pdf.data(), qsizetype(pdf.size()));
}

void handOver(benchmark::State &state, bool asMade)
{
    static auto *createDialog =
        ferrowin::services::onDemandFunction<decltype(ferrowinCreatePrintDialog)>("pdf", "ferrowinCreatePrintDialog");
    static auto *printPdf = ferrowin::services::onDemandFunction<decltype(ferrowinPrintPdf)>("pdf", "ferrowinPrintPdf");
    if (!createDialog || !printPdf) {
        state.SkipWithError("the PDF library is missing");
        return;
    }
    const QByteArray pdf = invoice();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("invoice.pdf"));
    std::unique_ptr<QDialog> dialog(createDialog(QStringLiteral("invoice"), nullptr));
    QPrinter *printer = static_cast<QPrintDialog *>(dialog.get())->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // The raster way is what a page range to a file still takes.
    if (!asMade) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(1, 1);
    }
    for (auto _ : state) {
        if (!printPdf(dialog.get(), pdf)) {
            state.SkipWithError("the document was not printed");
            return;
        }
    }
    state.counters["file_kb"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["invoice_kb"] = double(pdf.size()) / 1024.0;
}

void AsMade(benchmark::State &state)
{
    handOver(state, true);
}
void Raster(benchmark::State &state)
{
    handOver(state, false);
}

BENCHMARK(AsMade)->Unit(benchmark::kMillisecond);
BENCHMARK(Raster)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
