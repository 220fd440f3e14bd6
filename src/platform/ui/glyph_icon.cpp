/*
 * Renders a glyph at a pixel size equal to the icon's side, centred in a transparent square pixmap
 * and drawn in the given colour, and wraps it as an icon.
 */
#include "platform/ui/glyph_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ferrowin::ui {

QIcon glyphIcon(const Glyph &glyph, int side, const QColor &color)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(glyph.font(side));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph.text());
    return QIcon(pixmap);
}

}  // namespace ferrowin::ui
