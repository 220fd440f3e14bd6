/*
 * Paints a square of fixed side filled with a colour in one of three shapes, with the initials
 * centred in white bold 16-pixel text. cornerRadius picks the rounding: 6 for a rectangle, half
 * the width for a circle, so a 40 side gives a radius of 20 and a full circle, and 0 for none.
 */
#include "platform/ui/initials_avatar.h"

#include <QPainter>
#include <QPainterPath>

namespace ferrowin::ui {
namespace {
constexpr double kRectangleRadius = 6.0;
}

InitialsAvatar::InitialsAvatar(const QString &initials, const QColor &background, Shape shape, int side,
                               QWidget *parent)
    : QWidget(parent), m_initials(initials), m_background(background), m_shape(shape)
{
    // A fixed square, so half the width is a full circle's radius.
    setFixedSize(side, side);
    setAccessibleName(initials);
    QFont bold = font();
    bold.setPixelSize(16);
    bold.setWeight(QFont::Bold);
    setFont(bold);
}

double InitialsAvatar::cornerRadius() const
{
    switch (m_shape) {
    case Shape::Rectangle:
        return kRectangleRadius;
    case Shape::Circle:
        return width() / 2.0;
    case Shape::None:
        return 0.0;
    }
    // Reached only by a value outside the enum's three cases.
    return 0.0;
}

void InitialsAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
    painter.fillPath(outline, m_background);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

}  // namespace ferrowin::ui
