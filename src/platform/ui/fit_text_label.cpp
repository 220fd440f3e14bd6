#include "platform/ui/fit_text_label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ferrowin::ui {

FitTextLabel::FitTextLabel(const QString &text, int pixelSize, int minimumPixelSize, QWidget *parent)
    : QWidget(parent), m_text(text), m_pixelSize(pixelSize), m_minimumPixelSize(std::min(minimumPixelSize, pixelSize))
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FitTextLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FitTextLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void FitTextLabel::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

QFont FitTextLabel::fontAt(int pixelSize) const
{
    QFont shrunk = font();
    shrunk.setPixelSize(pixelSize);
    return shrunk;
}

// Text is laid out at fractional advances: measured in whole pixels, a text a fraction
// wider than its rounded width would be cut in the width it asked for.
int FitTextLabel::fittedPixelSize() const
{
    int size = m_pixelSize;
    while (size > m_minimumPixelSize && QFontMetricsF(fontAt(size)).horizontalAdvance(m_text) > width())
        --size;
    return size;
}

QString FitTextLabel::shownText() const
{
    return QFontMetrics(fontAt(fittedPixelSize())).elidedText(m_text, Qt::ElideRight, width());
}

QSize FitTextLabel::sizeHint() const
{
    const QFont font = fontAt(m_pixelSize);
    return {int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_text))), QFontMetrics(font).height()};
}

QSize FitTextLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(fontAt(m_pixelSize)).height()};
}

// A font given later (a style sheet's, once polished) changes the room the text wants.
void FitTextLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void FitTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fontAt(fittedPixelSize()));
    painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(foregroundRole()));
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shownText());
}

}  // namespace ferrowin::ui
