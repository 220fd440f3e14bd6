#include "platform/ui/fit_text_label.h"

#include <QFontMetrics>
#include <QPainter>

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

int FitTextLabel::fittedPixelSize() const
{
    int size = m_pixelSize;
    while (size > m_minimumPixelSize && QFontMetrics(fontAt(size)).horizontalAdvance(m_text) > width())
        --size;
    return size;
}

QSize FitTextLabel::sizeHint() const
{
    const QFontMetrics metrics(fontAt(m_pixelSize));
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

QSize FitTextLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(fontAt(m_pixelSize)).height()};
}

void FitTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont fitted = fontAt(fittedPixelSize());
    painter.setFont(fitted);
    painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(foregroundRole()));
    const QString shown = QFontMetrics(fitted).elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shown);
}

}  // namespace ferrowin::ui
