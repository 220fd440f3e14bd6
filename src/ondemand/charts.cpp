// Bar charts, on demand: Qt Charts brings Qt's OpenGL modules with it.

#include "platform/ui/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEasingCurve>
#include <QPointer>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int kAnimationMs = 150;
constexpr qreal kBarPixels = 20;

class QtBarChart final : public ferrowin::ui::BarChartDrawing {
public:
    explicit QtBarChart(QWidget *parent) : m_chart(new QChart), m_view(new QChartView(m_chart, parent))
    {
        m_view->setObjectName(QStringLiteral("chartView"));
        m_view->setAccessibleName(parent->accessibleName());
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setStyleSheet(QStringLiteral("background: transparent;"));
        m_chart->legend()->hide();
        m_chart->setBackgroundVisible(false);
        m_chart->setMargins(QMargins(4, 4, 4, 4));
        m_chart->setAnimationOptions(QChart::SeriesAnimations);
        m_chart->setAnimationDuration(kAnimationMs);
        m_chart->setAnimationEasingCurve(QEasingCurve::Linear);
        // The bars keep their width in pixels whatever the chart's width.
        QObject::connect(m_chart, &QChart::plotAreaChanged, m_view, [this] { fitBarWidth(); });
    }

    QWidget *widget() override { return m_view; }

    void setBars(const QList<qreal> &heights, const QStringList &labels, qreal highest) override
    {
        m_chart->removeAllSeries();
        // The chart gives up a removed axis without deleting it.
        for (QAbstractAxis *axis : m_chart->axes()) {
            m_chart->removeAxis(axis);
            delete axis;
        }
        m_bars = nullptr;
        m_series = nullptr;
        // Without bars there is nothing to scale: the box stays empty.
        if (!heights.isEmpty()) {
            auto *categories = new QBarCategoryAxis;
            categories->setObjectName(QStringLiteral("chartCategories"));
            auto *scale = new QValueAxis;
            scale->setObjectName(QStringLiteral("chartScale"));
            scale->setLabelFormat(QStringLiteral("%d"));
            m_chart->addAxis(categories, Qt::AlignBottom);
            m_chart->addAxis(scale, Qt::AlignRight);
            m_series = new QBarSeries;
            m_bars = new QBarSet(QStringLiteral("Bars"));
            for (const qreal height : heights)
                *m_bars << height;
            categories->append(labels);
            m_series->append(m_bars);
            m_series->setLabelsVisible(true);
            m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            m_series->setLabelsFormat(QStringLiteral("@value"));
            m_chart->addSeries(m_series);
            m_series->attachAxis(categories);
            m_series->attachAxis(scale);
            QObject::connect(m_bars, &QBarSet::hovered, m_view, [this](bool entered, int index) {
                if (entered)
                    QToolTip::showText(QCursor::pos(), hoverText(index), m_view);
                else
                    QToolTip::hideText();
            });
            scale->setRange(0, highest);
            scale->applyNiceNumbers();
            QFont font = categories->labelsFont();
            font.setPixelSize(11);
            font.setBold(true);
            categories->setLabelsFont(font);
            fitBarWidth();
        }
        applyColours();
    }

    void setColours(const QColor &bars, const QColor &labels, const QColor &lines) override
    {
        m_barColour = bars;
        m_labelColour = labels;
        m_lineColour = lines;
        applyColours();
    }

    QList<qreal> barHeights() const override
    {
        QList<qreal> heights;
        for (int index = 0; m_bars && index < m_bars->count(); ++index)
            heights.append(m_bars->at(index));
        return heights;
    }

    QStringList labels() const override
    {
        for (QAbstractAxis *axis : m_chart->axes(Qt::Horizontal)) {
            if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
                return categories->categories();
        }
        return {};
    }

    int axisCount(Qt::Orientation orientation) const override { return int(m_chart->axes(orientation).size()); }

    QString hoverText(int index) const override
    {
        return m_bars && index >= 0 && index < m_bars->count() ? QString::number(qint64(m_bars->at(index))) : QString();
    }

    qreal barPixelWidth() const override
    {
        if (!m_series || !m_bars || m_bars->count() == 0)
            return 0;
        return m_series->barWidth() * m_chart->plotArea().width() / m_bars->count();
    }

private:
    // The series gives each bar a share of its category's width.
    void fitBarWidth()
    {
        const qreal plotWidth = m_chart->plotArea().width();
        if (!m_series || !m_bars || m_bars->count() == 0 || plotWidth <= 0)
            return;
        m_series->setBarWidth(std::min<qreal>(1, kBarPixels * m_bars->count() / plotWidth));
    }

    void applyColours()
    {
        if (m_bars) {
            m_bars->setColor(m_barColour);
            m_bars->setBorderColor(m_barColour);
            m_bars->setLabelColor(m_labelColour);
        }
        for (QAbstractAxis *axis : m_chart->axes()) {
            axis->setLabelsColor(m_labelColour);
            axis->setLinePenColor(m_lineColour);
            axis->setGridLineColor(m_lineColour);
        }
        m_chart->setPlotAreaBackgroundVisible(true);
        m_chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
        m_chart->setPlotAreaBackgroundPen(QPen(m_lineColour, 0));
    }

    QChart *m_chart;  // owned by the view
    QChartView *m_view;
    QBarSeries *m_series = nullptr;  // owned by the chart
    QBarSet *m_bars = nullptr;
    QColor m_barColour, m_labelColour, m_lineColour;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) ferrowin::ui::BarChartDrawing *ferrowinCreateBarChart(QWidget *parent)
{
    return new QtBarChart(parent);
}
