/*
 * Draws the visit bar chart with Qt Charts: a QChartView shows a QChart that holds one QBarSeries
 * of a single QBarSet, a category axis at the bottom and a value axis at the right. build tears
 * down every series and axis, then makes them anew from list positions 1 to 7, and colour paints
 * the set and the axes from the current theme. Colour runs again on palette or style changes. A
 * resize that flips the desktop width test rebuilds the chart, so the labels switch between day
 * and day-month. Users puts the chart in a fixed-height panel under a caption.
 */
#include "app/modules/home_page/widgets/bar_chart_users.h"

#include "app/lockedFiles/date_time_handler.h"
#include "app/theme/app_responsive.h"
#include "app/theme/theme_service.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::homePage {
namespace {

// Duration of the series animation that plays each time build adds bars; easing is linear.
constexpr int kAnimationMs = 150;

QString dayLabel(const VisitGraph &point, bool wide)
{
    // When wide, the month part follows the day part after a hyphen; when not, only the day part
    // is returned.
    const QString date = QString::fromStdString(point.date().toDateText());
    const QString day = myNowOnlyDateForUser(date);
    return wide ? day + u'-' + myNowOnlyMonthForUser(date) : day;
}

}  // namespace

// The chart is handed to the view, which owns it from then on; the widget deletes neither
// directly.
BarChartUsers::BarChartUsers(QList<VisitGraph> visits, QWidget *parent)
    : QWidget(parent), m_visits(std::move(visits)), m_chart(new QChart), m_view(new QChartView(m_chart, this))
{
    setObjectName(QStringLiteral("barChartUsers"));
    setAccessibleName(QStringLiteral("Visits"));
    m_view->setObjectName(QStringLiteral("visitChartView"));
    m_view->setAccessibleName(QStringLiteral("Visits"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    // The view and the chart background (387) are both transparent, so the panel's themed card
    // shows through behind the plot.
    m_view->setStyleSheet(QStringLiteral("background: transparent;"));
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chart->setAnimationOptions(QChart::SeriesAnimations);
    m_chart->setAnimationDuration(kAnimationMs);
    m_chart->setAnimationEasingCurve(QEasingCurve::Linear);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The first label choice uses the desktop test without a width; resizeEvent later checks the
    // window's width and rebuilds only on change.
    m_wideLabels = AppResponsiveWidget::isDesktop();
    build();
}

QList<VisitGraph> BarChartUsers::drawnPoints() const
{
    QList<VisitGraph> points;
    // Stops at kLastDrawn or at the list's end and never reads position 0: a list of 4 points
    // yields positions 1 to 3.
    for (qsizetype at = kFirstDrawn; at <= kLastDrawn && at < m_visits.size(); ++at)
        points.append(m_visits.at(at));
    return points;
}

void BarChartUsers::build()
{
    // Removing the series deletes them and the bar set they own, which is why m_bars is cleared
    // below before colour or barHeights can read it.
    m_chart->removeAllSeries();
    // The chart gives up a removed axis without deleting it.
    for (QAbstractAxis *axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    // Null from here until a new set is made; colour and barHeights test for null, and it stays
    // null when there were no visits.
    m_bars = nullptr;

    const QList<VisitGraph> points = drawnPoints();
    qint64 total = 0;
    for (const VisitGraph &point : points)
        total += point.count();
    // Both axes are made on every build, even without bars, so an empty week still shows its frame
    // and scale.
    auto *days = new QBarCategoryAxis;
    days->setObjectName(QStringLiteral("visitDays"));
    auto *scale = new QValueAxis;
    scale->setObjectName(QStringLiteral("visitScale"));
    // Counts are whole numbers, so the scale labels are printed as integers.
    scale->setLabelFormat(QStringLiteral("%d"));
    // Starts at 1 so the scale never collapses to 0 to 0: with counts 0, 3 and 2 it becomes 3;
    // with all zeros it stays 1.
    qint64 highest = 1;
    // Days without any visit draw no bars: the chart keeps its axes, empty.
    if (total >= 1) {
        auto *series = new QBarSeries;
        m_bars = new QBarSet(QStringLiteral("Visits"));
        for (const VisitGraph &point : points) {
            *m_bars << qreal(point.count());
            // The value and its category are appended together, so the nth label stands under the
            // nth bar.
            days->append(dayLabel(point, m_wideLabels));
            highest = std::max<qint64>(highest, point.count());
        }
        series->append(m_bars);
        series->setBarWidth(0.5);
        // The series joins the chart and the axes join the chart before attachAxis, which needs
        // both already in the chart.
        m_chart->addSeries(series);
        m_chart->addAxis(days, Qt::AlignBottom);
        m_chart->addAxis(scale, Qt::AlignRight);
        series->attachAxis(days);
        series->attachAxis(scale);
    } else {
        m_chart->addAxis(days, Qt::AlignBottom);
        m_chart->addAxis(scale, Qt::AlignRight);
    }
    // From 0 to the highest count; applyNiceNumbers may push the top out to a rounder tick value,
    // so the top can sit above the tallest bar.
    scale->setRange(0, double(highest));
    scale->applyNiceNumbers();
    // Only the day labels get the 11-pixel bold font; the scale keeps the chart's default.
    QFont labels = days->labelsFont();
    labels.setPixelSize(11);
    labels.setBold(true);
    days->setLabelsFont(labels);
    colour();
}

void BarChartUsers::colour()
{
    const auto &colors = ThemeService::current().colors;
    // The set is absent when the shown days had no visits; only the axes and the plot frame are
    // then coloured.
    if (m_bars) {
        m_bars->setColor(colors.primary);
        m_bars->setBorderColor(colors.primary);
    }
    // Covers whichever axes build last added, both of them in either branch.
    for (QAbstractAxis *axis : m_chart->axes()) {
        axis->setLabelsColor(colors.onSecondaryContainer);
        axis->setLinePenColor(colors.outline);
        axis->setGridLineColor(colors.outline);
    }
    m_chart->setPlotAreaBackgroundVisible(true);
    m_chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
    // A zero-width pen draws a one-pixel outline round the plot area with no fill behind it.
    m_chart->setPlotAreaBackgroundPen(QPen(colors.outline, 0));
}

QList<qreal> BarChartUsers::barHeights() const
{
    QList<qreal> heights;
    // The loop guard tests m_bars, so the list is empty when no set was built.
    for (int index = 0; m_bars && index < m_bars->count(); ++index)
        heights.append(m_bars->at(index));
    return heights;
}

QStringList BarChartUsers::labels() const
{
    // Returns the first horizontal category axis's labels; since build always adds one, the list
    // is empty only when there were no visits.
    for (QAbstractAxis *axis : m_chart->axes(Qt::Horizontal)) {
        if (auto *days = qobject_cast<QBarCategoryAxis *>(axis))
            return days->categories();
    }
    return {};
}

// Theme switches restyle every open window; the chart's colours are its own.
void BarChartUsers::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        colour();
}

void BarChartUsers::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Uses the top-level window's width, not this widget's, so every part of the page switches
    // labels at the same window size.
    const bool wide = AppResponsiveWidget::isDesktop(window()->width());
    if (wide != m_wideLabels) {
        m_wideLabels = wide;
        build();
    }
}

Users::Users(QList<VisitGraph> visits, QWidget *parent) : QWidget(parent), m_chart(new BarChartUsers(std::move(visits), this))
{
    setObjectName(QStringLiteral("visitPanel"));
    setAccessibleName(QStringLiteral("Collections"));
    setProperty("themeRole", QStringLiteral("figureCard"));
    setAttribute(Qt::WA_StyledBackground);
    // Fixed at kHeight; the chart takes the rest of the height under the caption through its
    // stretch of 1.
    setFixedHeight(kHeight);
    auto *caption = new QLabel(QStringLiteral("Collections"), this);
    caption->setObjectName(QStringLiteral("visitPanelCaption"));
    caption->setTextFormat(Qt::PlainText);
    QFont font = caption->font();
    font.setPixelSize(15);
    font.setBold(true);
    caption->setFont(font);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(caption);
    column->addWidget(m_chart, 1);
}

}  // namespace ferrowin::homePage
