/*
 * Builds the visit chart from a list of visit points. It takes positions 1 to 7, turns each into a
 * bar height and a day label, and hands them with a top value to a ui::BarChart, then colours it
 * from the current theme. A resize that flips the desktop width test rebuilds the chart, so the
 * labels switch between day alone and day with month; palette or style changes only recolour it.
 * Users puts the chart under a caption in a fixed-height panel.
 */
#include "app/modules/homePage/widgets/bar_chart_users.h"

#include "app/lockedFiles/values/date_time_handler.h"
#include "app/theme/app_responsive.h"
#include "app/theme/theme_service.h"
#include "platform/ui/bar_chart.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::homePage {
namespace {

// When wide, the month part follows the day part after a hyphen; when not, only the day part is
// returned.
QString dayLabel(const VisitGraph &point, bool wide)
{
    const QString date = point.date().toDateText();
    const QString day = myNowOnlyDateForUser(date);
    return wide ? day + u'-' + myNowOnlyMonthForUser(date) : day;
}

}  // namespace

BarChartUsers::BarChartUsers(QList<VisitGraph> visits, QWidget *parent)
    : QWidget(parent), m_visits(std::move(visits)), m_chart(new ui::BarChart(this))
{
    setObjectName(QStringLiteral("barChartUsers"));
    // Said once, by the chart, which goes on with its bars' labels and values.
    m_chart->setAccessibleName(QStringLiteral("Visits"));
    if (QWidget *drawing = m_chart->drawingWidget()) {
        drawing->setObjectName(QStringLiteral("visitChartView"));
        drawing->setAccessibleName(QStringLiteral("Visits"));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
    // The first label choice uses the desktop test without a width; resizeEvent later checks the
    // window's width and rebuilds only when the answer differs.
    m_wideLabels = AppResponsiveWidget::isDesktop();
    build();
}

QList<VisitGraph> BarChartUsers::drawnPoints() const
{
    QList<VisitGraph> points;
    // Stops at kLastDrawn or at the list's end, whichever comes first, and never reads position 0:
    // a list of 4 points gives positions 1 to 3 (three bars), and a list of one point or none
    // gives no points.
    for (qsizetype at = kFirstDrawn; at <= kLastDrawn && at < m_visits.size(); ++at)
        points.append(m_visits.at(at));
    return points;
}

void BarChartUsers::build()
{
    const QList<VisitGraph> points = drawnPoints();
    // Summed over the drawn points only, so visits at position 0 never decide whether bars are
    // drawn.
    qint64 total = 0;
    for (const VisitGraph &point : points)
        total += point.count();
    QList<qreal> heights;
    QStringList days;
    // Starts at 1 so the chart's top value is never 0. With counts 0, 3 and 2 the top becomes 3;
    // when all counts are 0 it stays 1 and the lists stay empty.
    qint64 highest = 1;
    // Days without any visit draw no bars: the chart is an empty box.
    if (total >= 1) {
        for (const VisitGraph &point : points) {
            heights.append(qreal(point.count()));
            days.append(dayLabel(point, m_wideLabels));
            highest = std::max<qint64>(highest, point.count());
        }
    }
    // Heights and labels are built in the same loop, so the nth label belongs to the nth bar; both
    // are empty when the total was 0.
    m_chart->setBars(heights, days, qreal(highest));
    // Runs after every build so that rebuilt bars take the current theme's colours.
    colour();
}

void BarChartUsers::colour()
{
    const auto &colors = ThemeService::current().colors;
    m_chart->setColours(colors.primary, colors.onSecondaryContainer, colors.outline);
}

QList<qreal> BarChartUsers::barHeights() const
{
    return m_chart->barHeights();
}

QStringList BarChartUsers::labels() const
{
    return m_chart->labels();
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
    // Uses the top-level window's width rather than this widget's, so every part of the page
    // switches labels at the same window size.
    const bool wide = AppResponsiveWidget::isDesktop(window()->width());
    if (wide != m_wideLabels) {
        m_wideLabels = wide;
        build();
    }
}

Users::Users(QList<VisitGraph> visits, QWidget *parent)
    : QWidget(parent), m_chart(new BarChartUsers(std::move(visits), this))
{
    setObjectName(QStringLiteral("visitPanel"));
    setAccessibleName(QStringLiteral("Collections"));
    setProperty("themeRole", QStringLiteral("figureCard"));
    setAttribute(Qt::WA_StyledBackground);
    // Fixed at kHeight; the chart fills whatever is left under the caption through its stretch of
    // 1.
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
