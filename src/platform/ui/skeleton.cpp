/*
 * Draws a loading placeholder. Each row is a translucent rounded card holding two text bars and,
 * optionally, a square at the trailing side. One shimmer gradient sweeps across all the bars. A
 * FrameTicker runs only while the widget is shown; each tick turns the elapsed time into a phase
 * from 0 up to but not including 1 within kSweep, then repaints.
 */
#include "platform/ui/skeleton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ferrowin::ui {
namespace {

constexpr int kRowHeight = 72;
constexpr int kRowGap = 8;
constexpr int kBarHeight = 12;

}  // namespace

ShimmerSkeleton::ShimmerSkeleton(std::vector<Row> rows, int margin, QWidget *parent)
    : QWidget(parent), m_rows(std::move(rows)), m_margin(margin)
{
    setObjectName(QStringLiteral("skeletonLoader"));
    setAccessibleName(QStringLiteral("Loading"));
    connect(&m_ticker, &FrameTicker::ticked, this, [this](std::chrono::milliseconds elapsed) {
        // For a sweep of 1000 ms, 2500 ms elapsed gives a phase of 0.5, and the phase returns to 0
        // on each new sweep.
        m_phase = double(elapsed.count() % kSweep.count()) / double(kSweep.count());
        update();
    });
}

void ShimmerSkeleton::setBaseColor(const QColor &color)
{
    m_base = color;
    update();
}

void ShimmerSkeleton::setHighlightColor(const QColor &color)
{
    m_highlight = color;
    update();
}

QSize ShimmerSkeleton::sizeHint() const
{
    // Each row takes its height plus a gap, with the margin added at both ends.
    return {320, 2 * m_margin + int(m_rows.size()) * (kRowHeight + kRowGap)};
}

void ShimmerSkeleton::showEvent(QShowEvent *event)
{
    m_ticker.start();
    QWidget::showEvent(event);
}

void ShimmerSkeleton::hideEvent(QHideEvent *event)
{
    m_ticker.stop();
    QWidget::hideEvent(event);
}

void ShimmerSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One gradient for the whole list, so the shimmer sweeps across every bar at once.
    const double band = width() * 0.3;
    // The centre travels from -band to width + band, so the highlight comes in from beyond one
    // edge and leaves beyond the other. At width 1000, band is 300, and the centre moves from -300
    // to 1300.
    const double centre = -band + (width() + 2 * band) * m_phase;
    QLinearGradient shimmer(centre - band, 0, centre + band, 0);
    shimmer.setColorAt(0.0, m_base);
    shimmer.setColorAt(0.5, m_highlight);
    shimmer.setColorAt(1.0, m_base);
    const QBrush brush(shimmer);

    const QFontMetrics metrics(font());
    QPainterPath cards, bars;
    int top = m_margin;
    const int left = m_margin, right = width() - m_margin;
    for (const Row &row : m_rows) {
        cards.addRoundedRect(left, top, right - left, kRowHeight, 8, 8);
        const int textLeft = left + 16;
        // Text bars stop 16 pixels short of the card's edge, and a further square-width plus 16
        // short when the row has a square.
        const int textRight = right - 16 - (row.trailingSide > 0 ? row.trailingSide + 16 : 0);
        const int available = std::max(0, textRight - textLeft);
        // Each bar is as wide as its sample text, held to the room there is. An empty title gives
        // a bar of width 0.
        const int titleWidth = std::min(available, metrics.horizontalAdvance(row.title));
        const int subtitleWidth = std::min(available, metrics.horizontalAdvance(row.subtitle));
        bars.addRoundedRect(textLeft, top + 18, titleWidth, kBarHeight, 4, 4);
        bars.addRoundedRect(textLeft, top + 42, subtitleWidth, kBarHeight, 4, 4);
        if (row.trailingSide > 0) {
            const int side = row.trailingSide;
            // The square is centred in the card's height.
            bars.addRoundedRect(right - 16 - side, top + (kRowHeight - side) / 2, side, side, 6, 6);
        }
        top += kRowHeight + kRowGap;
    }
    QColor card = m_base;
    // Cards are filled in the base colour at 35% opacity, and the shimmering bars are drawn over
    // them.
    card.setAlphaF(0.35f);
    painter.fillPath(cards, card);
    painter.fillPath(bars, brush);
}

}  // namespace ferrowin::ui
