/*
 * Draws a round gauge. Each setter stores its value and asks for a repaint, and paintEvent redraws
 * everything from the stored value, text and colour: a faint full disc, then the liquid clipped to
 * the circle, then a rim and the centred label on top.
 */
#include "platform/ui/liquid_progress.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ferrowin::ui {

LiquidProgress::LiquidProgress(int diameter, QWidget *parent) : QWidget(parent)
{
    setFixedSize(diameter, diameter);
}

void LiquidProgress::setValue(double fraction)
{
    m_value = std::clamp(fraction, 0.0, 1.0);
    update();
}

void LiquidProgress::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    update();
}

void LiquidProgress::setLiquidColor(const QColor &color)
{
    m_liquidColor = color;
    update();
}

void LiquidProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath clip;
    clip.addEllipse(circle);

    QColor empty = m_liquidColor;
    empty.setAlphaF(0.2f);
    painter.fillPath(clip, empty);
    // The surface is measured up from the circle's bottom. With a diameter of 100, the circle is
    // 98 high, so a value of 0.25 puts the surface 24.5 pixels above the bottom.
    const double level = circle.bottom() - circle.height() * m_value;
    painter.setClipPath(clip);
    painter.fillRect(QRectF(circle.left(), level, circle.width(), circle.bottom() - level), m_liquidColor);
    painter.setClipping(false);

    painter.setPen(QPen(m_liquidColor, 2));
    painter.drawEllipse(circle);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

}  // namespace ferrowin::ui
