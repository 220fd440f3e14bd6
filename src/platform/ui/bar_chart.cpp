/*
 * Wraps a chart drawing that comes from a library opened on demand. The constructor looks up the
 * library's factory function and, when it is found, puts the drawing's widget in a margin-free
 * layout; otherwise a centred plain-text notice takes its place. Every other method forwards to
 * the drawing, or returns an empty or zero value when there is none, so callers need not check
 * which case holds. setBars also writes an accessible description that lists each bar's label and
 * height.
 */
#include "platform/ui/bar_chart.h"

#include "platform/services/on_demand.h"
#include "platform/ui/accessibility.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace ferrowin::ui {

BarChart::BarChart(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The static local means the lookup runs once, for the first chart made, and every later chart
    // reuses its result; a null result leaves every chart without a drawing.
    static auto *create =
        services::onDemandFunction<decltype(ferrowinCreateBarChart)>("charts", "ferrowinCreateBarChart");
    // The factory gets this widget as parent; the unique_ptr owns the drawing object it returns.
    if (create)
        m_drawing.reset(create(this));
    if (m_drawing) {
        layout->addWidget(m_drawing->widget());
        // The drawing's own parts say only their series' name; the chart says its bars.
        presentAsDecoration(m_drawing->widget());
        return;
    }
    // Reached only without a drawing: the notice fills the same layout slot the chart would have
    // taken.
    auto *missing = new QLabel(QStringLiteral("The chart cannot be drawn."), this);
    missing->setTextFormat(Qt::PlainText);
    missing->setAlignment(Qt::AlignCenter);
    layout->addWidget(missing);
}

// The drawing's widget is a child and goes with this one; the drawing only points at it.
BarChart::~BarChart() = default;

void BarChart::setBars(const QList<qreal> &heights, const QStringList &labels, qreal highest)
{
    if (m_drawing)
        m_drawing->setBars(heights, labels, highest);
    QStringList bars;
    // The description is built even without a drawing, so it holds while the notice is shown.
    // value() gives an empty label for a height with no label: heights {3, 4.5} with labels
    // {"Mon"} give "Mon: 3, : 4.5" in an English locale.
    for (qsizetype index = 0; index < heights.size(); ++index)
        bars << QStringLiteral("%1: %2").arg(labels.value(index), QLocale().toString(heights.at(index)));
    // No heights gives the description "No bars".
    setAccessibleDescription(bars.isEmpty() ? QStringLiteral("No bars") : bars.join(QStringLiteral(", ")));
}

void BarChart::setColours(const QColor &bars, const QColor &labels, const QColor &lines)
{
    if (m_drawing)
        m_drawing->setColours(bars, labels, lines);
}

QList<qreal> BarChart::barHeights() const
{
    // Each query below returns the drawing's answer, or an empty list, 0, an empty string or an
    // empty rectangle when there is no drawing.
    return m_drawing ? m_drawing->barHeights() : QList<qreal>();
}

QStringList BarChart::labels() const
{
    return m_drawing ? m_drawing->labels() : QStringList();
}

int BarChart::axisCount(Qt::Orientation orientation) const
{
    return m_drawing ? m_drawing->axisCount(orientation) : 0;
}

QString BarChart::hoverText(int index) const
{
    return m_drawing ? m_drawing->hoverText(index) : QString();
}

qreal BarChart::barPixelWidth() const
{
    return m_drawing ? m_drawing->barPixelWidth() : 0;
}

QRectF BarChart::barRect(int index) const
{
    return m_drawing ? m_drawing->barRect(index) : QRectF();
}

QWidget *BarChart::drawingWidget() const
{
    return m_drawing ? m_drawing->widget() : nullptr;
}

}  // namespace ferrowin::ui
