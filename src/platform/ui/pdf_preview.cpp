/*
 * Builds a preview that shows a PDF's pages through a drawing object made by a library opened on
 * demand, or a centred message when that library cannot be used. Documents go through show() to
 * the drawing, which reads them; each time a read finishes, the drawing calls back so the preview
 * can refresh the page count that a screen reader hears.
 */
#include "platform/ui/pdf_preview.h"

#include "platform/services/on_demand.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin::ui {

PdfPreview::PdfPreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Being static, the entry point is looked up once for all previews; it is null when the
    // library or its function cannot be found.
    static auto *create = services::onDemandFunction<decltype(ferrowinCreatePdfPages)>("pdf", "ferrowinCreatePdfPages");
    if (create)
        m_drawing.reset(create(this));
    if (m_drawing) {
        layout->addWidget(m_drawing->widget());
        // The read finishes later than show() returns, so the page count is refreshed again from
        // this callback.
        m_drawing->whenRead([this] { tellWhatIsShown(); });
        // Gives "No pages shown" as the description before any document arrives.
        tellWhatIsShown();
        return;
    }
    auto *missing = new QLabel(QStringLiteral("The document cannot be shown here."), this);
    missing->setTextFormat(Qt::PlainText);
    missing->setAlignment(Qt::AlignCenter);
    missing->setWordWrap(true);
    layout->addWidget(missing);
}

// The drawing's widget is a child and goes with this one.
PdfPreview::~PdfPreview() = default;

void PdfPreview::show(const QByteArray &pdf)
{
    // The same bytes are shown again when the earlier read is not ready, so a document that could
    // not be read gets another attempt.
    if (!m_drawing || (pdf == m_shown && m_drawing->isReady()))
        return;
    m_shown = pdf;
    m_drawing->show(pdf);
    tellWhatIsShown();
}

void PdfPreview::tellWhatIsShown()
{
    // The pages are pictures: a screen reader is told what they are and how many there are.
    const QString name = accessibleName().isEmpty() ? QStringLiteral("Document preview") : accessibleName();
    const int count = pageCount();
    const QString pages = !isReady()   ? QStringLiteral("No pages shown")
                          : count == 1 ? QStringLiteral("1 page")
                                       : QStringLiteral("%1 pages").arg(count);
    setAccessibleDescription(pages);
    if (m_drawing) {
        m_drawing->widget()->setAccessibleName(name);
        m_drawing->widget()->setAccessibleDescription(pages);
    }
}

bool PdfPreview::isReady() const
{
    // False while there is no drawing, so the fallback label reads as "No pages shown".
    return m_drawing && m_drawing->isReady();
}

int PdfPreview::pageCount() const
{
    return m_drawing ? m_drawing->pageCount() : 0;
}

}  // namespace ferrowin::ui
