#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace ferrowin::ui {

// What draws a bar chart: Qt Charts, in a library opened when the first chart is made.
class BarChartDrawing {
public:
    virtual ~BarChartDrawing() = default;
    // The widget the chart is drawn in, a child of the parent it was made for.
    virtual QWidget *widget() = 0;
    // One bar per height, each under its label and with its height over it, on a scale
    // from 0 to at least `highest` rounded to a nice number; no heights draws the empty
    // box alone, with no axes.
    virtual void setBars(const QList<qreal> &heights, const QStringList &labels, qreal highest) = 0;
    virtual void setColours(const QColor &bars, const QColor &labels, const QColor &lines) = 0;
    virtual QList<qreal> barHeights() const = 0;
    virtual QStringList labels() const = 0;
    virtual int axisCount(Qt::Orientation orientation) const = 0;
    // What the pointer resting on a bar shows: its height.
    virtual QString hoverText(int index) const = 0;
    // How wide a bar is drawn, in pixels; 0 without bars.
    virtual qreal barPixelWidth() const = 0;
    // Where bar `index` is drawn in the widget, as it stands now; empty when it is not.
    virtual QRectF barRect(int index) const = 0;
};

// A bar chart with a category axis below and a value axis on the right, its bars (20
// pixels wide, corners rounded by kBarCornerRadius, their heights on top and in a
// tooltip) growing in when they change.
class BarChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kBarCornerRadius = 5;

    explicit BarChart(QWidget *parent = nullptr);
    ~BarChart() override;

    void setBars(const QList<qreal> &heights, const QStringList &labels, qreal highest);
    void setColours(const QColor &bars, const QColor &labels, const QColor &lines);
    // The bars drawn, in order; none when no heights were given.
    QList<qreal> barHeights() const;
    QStringList labels() const;
    int axisCount(Qt::Orientation orientation) const;
    QString hoverText(int index) const;
    qreal barPixelWidth() const;
    QRectF barRect(int index) const;
    // The widget the chart is drawn in; nullptr when charts cannot be drawn.
    QWidget *drawingWidget() const;

private:
    std::unique_ptr<BarChartDrawing> m_drawing;
};

}  // namespace ferrowin::ui

// The on-demand library's entry point.
extern "C" ferrowin::ui::BarChartDrawing *ferrowinCreateBarChart(QWidget *parent);
