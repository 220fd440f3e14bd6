/*
 * Draws an indeterminate spinner: a 270-degree arc that each frame tick advances 12 degrees,
 * wrapping at 360, and the ticker runs only between show and hide.
 */
#include "platform/ui/circular_progress.h"

#include <QPainter>

namespace ferrowin::ui {
namespace {
constexpr int kDegreesPerTick = 12;
constexpr int kStroke = 4;
}  // namespace

CircularProgress::CircularProgress(int diameter, QWidget *parent) : QWidget(parent), m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Loading"));
    connect(&m_ticker, &FrameTicker::ticked, this, [this] {
        m_angle = (m_angle + kDegreesPerTick) % 360;
        update();
    });
}

void CircularProgress::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize CircularProgress::sizeHint() const
{
    return {m_diameter, m_diameter};
}

void CircularProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, kStroke, Qt::SolidLine, Qt::RoundCap));
    // Insetting by the stroke keeps the round caps inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    // Qt counts arc angles in sixteenths of a degree counter-clockwise, so the negative start
    // turns the arc clockwise as the angle grows; the 90-degree gap shows the motion.
    painter.drawArc(ring, -m_angle * 16, 270 * 16);
}

// Turning only while shown keeps rows scrolled out of view from ticking.
void CircularProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_ticker.start();
}

void CircularProgress::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_ticker.stop();
}

}  // namespace ferrowin::ui
