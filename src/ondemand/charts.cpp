// Bar charts, on demand: Qt Charts brings Qt's OpenGL modules with it.

#include "platform/ui/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEasingCurve>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kAnimationMs = 150;
constexpr qreal kBarPixels = 20;

// Qt Charts draws square bars only. The series still lays its bars out, grows them in,
// places their counts and answers the pointer, but with an invisible fill; this item
// draws each of them again, rounded, wherever the series has it at this moment.
class RoundedBars final : public QGraphicsObject {
public:
    explicit RoundedBars(QChart *chart) : m_chart(chart)
    {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        // Over the bars, under nothing the chart draws on them (their counts stand above).
        setZValue(1000);
        chart->scene()->addItem(this);
        connect(chart->scene(), &QGraphicsScene::changed, this, [this] { follow(); });
    }

    // The colour the series' own bars are filled with: the bars' hue, not drawn at all,
    // by which they are told from the chart's other rectangles.
    static QColor hidden(QColor colour)
    {
        colour.setAlpha(0);
        return colour;
    }

    void setColour(const QColor &colour)
    {
        m_colour = colour;
        follow();
        update();
    }

    // The bars as the series has them now, left to right, in scene coordinates.
    QList<QRectF> seriesBars() const
    {
        QList<QRectF> bars;
        const QColor marker = hidden(m_colour);
        for (QGraphicsItem *item : m_chart->scene()->items()) {
            const auto *bar = qgraphicsitem_cast<const QGraphicsRectItem *>(item);
            if (bar && bar->isVisible() && bar->brush().style() == Qt::SolidPattern && bar->brush().color() == marker)
                bars.append(bar->mapRectToScene(bar->rect()));
        }
        std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        return bars;
    }

    const QList<QRectF> &drawn() const { return m_bars; }

    QRectF boundingRect() const override
    {
        QRectF all;
        for (const QRectF &bar : m_bars)
            all |= bar;
        return all;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_colour);
        for (const QRectF &bar : m_bars) {
            const qreal radius =
                std::min({ferrowin::ui::BarChart::kBarCornerRadius, bar.width() / 2, bar.height() / 2});
            painter->drawRoundedRect(bar, radius, radius);
        }
    }

private:
    // Repaints only when a bar has moved, or its own repaint would call it again.
    void follow()
    {
        QList<QRectF> bars = seriesBars();
        if (bars == m_bars)
            return;
        prepareGeometryChange();
        m_bars = std::move(bars);
        update();
    }

    QChart *m_chart;
    QColor m_colour;
    QList<QRectF> m_bars;
};

// Qt asks the view for a tooltip when the pointer comes to rest; the view asks its scene,
// whose items carry none, and the empty answer hides the bar's tooltip that the hover had
// just shown. The bar under the pointer answers instead, when it rests and when it is
// clicked, and its tooltip goes once the pointer leaves it.
class BarTips final : public QObject {
public:
    // The bar at a point of the viewport, -1 off the bars; its text and its rectangle there.
    struct Bars {
        std::function<int(const QPoint &)> at;
        std::function<QString(int)> text;
        std::function<QRect(int)> rect;
    };

    BarTips(QWidget *viewport, Bars bars) : QObject(viewport), m_viewport(viewport), m_bars(std::move(bars))
    {
        viewport->installEventFilter(this);
    }

    // Shows bar `index`'s tooltip at `globalAt`; false when there is no such bar.
    bool show(int index, const QPoint &globalAt) const
    {
        const QString text = index < 0 ? QString() : m_bars.text(index);
        if (text.isEmpty())
            return false;
        QToolTip::showText(globalAt, text, m_viewport, m_bars.rect(index));
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_viewport)
            return false;
        if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            if (!show(m_bars.at(help->pos()), help->globalPos()))
                return false;  // off the bars, the view's own answer stands
            help->accept();
            return true;
        }
        // On the release: Qt closes every tooltip when a button goes down or up.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *click = static_cast<QMouseEvent *>(event);
            if (click->button() == Qt::LeftButton)
                show(m_bars.at(click->position().toPoint()), click->globalPosition().toPoint());
        }
        return false;
    }

private:
    QWidget *m_viewport;
    Bars m_bars;
};

class QtBarChart final : public ferrowin::ui::BarChartDrawing {
public:
    explicit QtBarChart(QWidget *parent)
        : m_chart(new QChart), m_view(new QChartView(m_chart, parent)), m_rounded(new RoundedBars(m_chart))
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
        m_tips =
            new BarTips(m_view->viewport(), {.at = [this](const QPoint &at) { return barAt(at); },
                                             .text = [this](int index) { return hoverText(index); },
                                             .rect = [this](int index) { return barRect(index).toAlignedRect(); }});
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
                if (!entered || !m_tips->show(index, QCursor::pos()))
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

    QRectF barRect(int index) const override
    {
        const QList<QRectF> &bars = m_rounded->drawn();
        if (index < 0 || index >= bars.size())
            return {};
        return m_view->viewportTransform().mapRect(bars[index]);
    }

private:
    // The bar drawn at `at` (viewport coordinates), -1 off the bars.
    int barAt(const QPoint &at) const
    {
        const QPointF inScene = m_view->mapToScene(at);
        const QList<QRectF> &bars = m_rounded->drawn();
        for (int index = 0; index < bars.size(); ++index) {
            if (bars[index].contains(inScene))
                return index;
        }
        return -1;
    }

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
            m_bars->setColor(RoundedBars::hidden(m_barColour));
            m_bars->setBorderColor(Qt::transparent);
            m_bars->setLabelColor(m_labelColour);
        }
        m_rounded->setColour(m_barColour);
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
    RoundedBars *m_rounded;  // owned by the chart's scene
    BarTips *m_tips;         // owned by the view's viewport
    QColor m_barColour, m_labelColour, m_lineColour;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) ferrowin::ui::BarChartDrawing *ferrowinCreateBarChart(QWidget *parent)
{
    return new QtBarChart(parent);
}
