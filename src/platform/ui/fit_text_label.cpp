/*
 * Draws one line of text at the largest pixel size, from the given one down to a minimum, whose
 * fractional width fits the widget, and elides the end when the minimum still does not fit. Its
 * size hints use the full size, so a layout offers the room the text wants and the label shrinks
 * when given less. FitTextButton places such a caption, with an optional icon, in a row layout
 * inside a tool button; the button paints only its panel, and its hints are built from the
 * caption's hints and the row's margins.
 */
#include "platform/ui/fit_text_label.h"

#include "platform/services/input_bounds.h"
#include "platform/ui/plain_label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <cmath>

namespace ferrowin::ui {

// The minimum is capped at the full size, so the shrinking loop never starts below it.
FitTextLabel::FitTextLabel(const QString &text, int pixelSize, int minimumPixelSize, QWidget *parent)
    : QWidget(parent),
      m_text(text),
      m_shown(laidOutPart(text, bounds::kShownLineCharacters)),
      m_pixelSize(pixelSize),
      m_minimumPixelSize(std::min(minimumPixelSize, pixelSize))
{
    setAccessibleName(m_shown);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FitTextLabel::setText(const QString &text)
{
    // The same text leaves the geometry and the accessible name untouched.
    if (text == m_text)
        return;
    m_text = text;
    m_shown = laidOutPart(text, bounds::kShownLineCharacters);
    setAccessibleName(m_shown);
    // The size hint depends on the text, so the layout is asked to read it again.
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
    // At 14 a text measuring 120.4 in a width of 120 is tried again at 13, and so on down to the
    // minimum.
    int size = m_pixelSize;
    while (size > m_minimumPixelSize && QFontMetricsF(fontAt(size)).horizontalAdvance(m_shown) > width())
        --size;
    return size;
}

QString FitTextLabel::shownText() const
{
    // Unchanged when the fitted size fits; cut with an ellipsis only at the minimum size.
    return QFontMetrics(fontAt(fittedPixelSize())).elidedText(m_shown, Qt::ElideRight, width());
}

QSize FitTextLabel::sizeHint() const
{
    const QFont font = fontAt(m_pixelSize);
    // Rounded up, so the hint never falls below the fractional width the fit measures: 120.4 asks
    // for 121.
    return {int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_shown))), QFontMetrics(font).height()};
}

QSize FitTextLabel::minimumSizeHint() const
{
    // No minimum width: the label may be squeezed to nothing and elides.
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
    // An unset colour, the default, falls back to the palette's text colour.
    painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(foregroundRole()));
    painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shownText());
}

FitTextButton::FitTextButton(const QIcon &icon, const QSize &iconSize, const QString &text, int minimumPixelSize,
                             QWidget *parent)
    : QToolButton(parent), m_caption(new FitTextLabel(text, QFontInfo(font()).pixelSize(), minimumPixelSize, this))
{
    setLiteralText(this, laidOutPart(text, bounds::kShownLineCharacters));
    // A tool button keeps its size; this one may be narrower, its caption shrinks.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    if (!icon.isNull()) {
        m_mark = new QLabel(this);
        m_mark->setObjectName(QStringLiteral("buttonIcon"));
        m_mark->setPixmap(icon.pixmap(iconSize));
        m_mark->setFixedSize(iconSize);
        // Presses go through to the button, so clicking the icon clicks the button.
        m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_mark);
    }
    m_caption->setObjectName(QStringLiteral("buttonCaption"));
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The caption takes whatever width the row has left rather than its hint, which is what lets
    // it shrink below its full-size width.
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_caption, 1);
}

void FitTextButton::setCaptionColor(const QColor &color)
{
    m_caption->setTextColor(color);
}

// Without the caption: what stays when the caption has shrunk to nothing.
QSize FitTextButton::minimumSizeHint() const
{
    const QMargins margins = layout()->contentsMargins();
    const int icon = m_mark ? m_mark->width() + layout()->spacing() : 0;
    const int height = std::max(m_mark ? m_mark->height() : 0, m_caption->sizeHint().height());
    // With margins of 8 and 4, a 24-pixel icon and spacing 4, the width is 8 + 28 + 8 = 44 and the
    // height is the taller of 24 and the caption's height, plus 8.
    return {margins.left() + icon + margins.right(), margins.top() + height + margins.bottom()};
}

QSize FitTextButton::sizeHint() const
{
    const QSize bare = minimumSizeHint();
    // The bare button plus the caption's full-size width.
    return {bare.width() + m_caption->sizeHint().width(), bare.height()};
}

void FitTextButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    // Text and icon are cleared so the style draws only the panel and its states; the child labels
    // draw the icon and caption.
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

}  // namespace ferrowin::ui
