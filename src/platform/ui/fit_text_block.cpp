/*
 * Draws a text of up to m_maximumLines lines, shrinking its font one pixel at a time until its
 * wrap in the current width needs no more lines, and eliding the last line when even the minimum
 * size does not fit. wrappedAt wraps m_shown at a given size, fittedPixelSize searches sizes with
 * it, and shownLines and paintEvent both work at the size it finds. The size hints use the full
 * size only, so the height asked for stays the same whatever the fit.
 */
#include "platform/ui/fit_text_block.h"

#include "platform/services/input_bounds.h"
#include "platform/ui/plain_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace ferrowin::ui {

// The line count is at least 1 both for the length m_shown is cut to and for the stored maximum;
// the minimum size is capped at the full size, so the search in fittedPixelSize starts at or above
// it.
FitTextBlock::FitTextBlock(const QString &text, int maximumLines, int pixelSize, int minimumPixelSize, QWidget *parent)
    : QWidget(parent),
      m_text(text),
      m_shown(laidOutPart(text, bounds::kShownLineCharacters * std::max(1, maximumLines))),
      m_maximumLines(std::max(1, maximumLines)),
      m_pixelSize(pixelSize),
      m_minimumPixelSize(std::min(minimumPixelSize, pixelSize))
{
    setAccessibleName(m_shown);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont FitTextBlock::fontAt(int pixelSize) const
{
    QFont shrunk = font();
    shrunk.setPixelSize(pixelSize);
    return shrunk;
}

QStringList FitTextBlock::wrappedAt(int pixelSize) const
{
    QStringList lines;
    // At least 1, so a widget not yet given a width still wraps.
    const int available = std::max(1, width());
    // Line breaks the user typed start a new line, as they do where the text was written.
    for (const QString &paragraph : m_shown.split(u'\n')) {
        // An empty paragraph, as between two typed line breaks, still takes a line of its own.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, fontAt(pixelSize));
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(available);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

int FitTextBlock::fittedPixelSize() const
{
    int size = m_pixelSize;
    // Steps down from the full size: with 4 lines at 14 and a maximum of 3 it tries 13, then 12,
    // and stops at the first size that fits or at the minimum.
    while (size > m_minimumPixelSize && wrappedAt(size).size() > m_maximumLines)
        --size;
    return size;
}

QStringList FitTextBlock::shownLines() const
{
    const int size = fittedPixelSize();
    QStringList lines = wrappedAt(size);
    if (lines.size() <= m_maximumLines)
        return lines;
    const QString rest = QStringList(lines.mid(m_maximumLines - 1)).join(u' ');
    lines = lines.mid(0, m_maximumLines - 1);
    lines.append(QFontMetrics(fontAt(size)).elidedText(rest, Qt::ElideRight, width()));
    return lines;
}

QSize FitTextBlock::sizeHint() const
{
    const QFontMetrics metrics(fontAt(m_pixelSize));
    // The first paragraph's width at full size, and a height of the full size's line spacing times
    // the maximum lines.
    return {metrics.horizontalAdvance(m_shown.section(u'\n', 0, 0)), metrics.lineSpacing() * m_maximumLines};
}

QSize FitTextBlock::minimumSizeHint() const
{
    return {0, QFontMetrics(fontAt(m_pixelSize)).lineSpacing() * m_maximumLines};
}

void FitTextBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont fitted = fontAt(fittedPixelSize());
    painter.setFont(fitted);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(fitted);
    int top = 0;
    for (const QString &line : shownLines()) {
        // Each line is drawn in a box as tall as the fitted font and tops step by its line
        // spacing, so a shrunk font leaves spare room at the bottom.
        painter.drawText(QRect(0, top, width(), metrics.height()), Qt::AlignLeft | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

}  // namespace ferrowin::ui
