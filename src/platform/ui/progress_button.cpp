#include "platform/ui/progress_button.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ferrowin::ui {
namespace {
constexpr int kSpinnerDegreesPerTick = 12;
}

ProgressButton::ProgressButton(int width, int height, QWidget *parent)
    : QAbstractButton(parent), m_preferredWidth(width), m_pillWidth(width), m_narrowing(kNarrowing)
{
    setFixedHeight(height);
    setMaximumWidth(width);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    resize(width, height);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_state == State::Idle)
            emit triggered();
    });
    connect(&m_spinner, &FrameTicker::ticked, this, [this] {
        m_spinnerAngle = (m_spinnerAngle + kSpinnerDegreesPerTick) % 360;
        update();
    });
}

void ProgressButton::setLook(State state, Look look)
{
    m_looks[int(state)] = std::move(look);
    if (state == State::Idle)
        setAccessibleName(m_looks[0].text);
    updateGeometry();
    update();
}

const ProgressButton::Look &ProgressButton::look(State state) const
{
    return m_looks[int(state)];
}

void ProgressButton::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state == State::Loading)
        m_spinner.start();
    else
        m_spinner.stop();
    // Loading narrows the pill to a circle; every other state widens it back. A change
    // that comes before the pill has moved still ends the narrowing under way.
    m_narrowing.stop();
    const double target = state == State::Loading ? height() : width();
    if (target != m_pillWidth) {
        m_narrowing.run(m_pillWidth, target, [this](double pill) {
            m_pillWidth = pill;
            update();
        });
    }
    update();
}

void ProgressButton::setIdleColor(const QColor &color)
{
    m_idleColor = color;
    update();
}

void ProgressButton::setIdleTextColor(const QColor &color)
{
    m_idleTextColor = color;
    update();
}

QSize ProgressButton::minimumSizeHint() const
{
    int needed = height();
    for (const Look &each : m_looks)
        needed = std::max(needed, widthToFit(captionOf(each).width));
    return {std::min(needed, m_preferredWidth), height()};
}

void ProgressButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // Outside the loading circle the pill fills the button at whatever width it is given.
    if (m_state != State::Loading) {
        m_narrowing.stop();
        m_pillWidth = width();
    }
}

void ProgressButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look &current = look(m_state);
    const QColor background = current.background.isValid() ? current.background : m_idleColor;
    const QColor foreground = current.foreground.isValid() ? current.foreground : m_idleTextColor;

    const QRectF pill((width() - m_pillWidth) / 2.0, 0, m_pillWidth, height());
    QPainterPath outline;
    outline.addRoundedRect(pill, height() / 2.0, height() / 2.0);
    painter.fillPath(outline, isDown() && m_state == State::Idle ? background.darker(115) : background);

    if (m_state == State::Loading) {
        paintSpinner(painter, pill, foreground);
        return;
    }
    // Caption and icon side by side, centred; either may be absent. While the pill is
    // still too narrow for the caption (it widens back after loading) only the icon
    // shows, so nothing is drawn outside the pill.
    const Caption caption = shownCaption(current);
    painter.setClipPath(outline);
    painter.setPen(foreground);
    const bool withText = fits(caption.width);
    const double shownWidth = withText ? caption.width : caption.glyphWidth;
    if (!fits(shownWidth))
        return;
    double left = pill.center().x() - shownWidth / 2.0;
    if (withText && !current.text.isEmpty()) {
        painter.drawText(QRectF(left, 0, caption.textWidth, height()), Qt::AlignCenter, current.text);
        left += caption.textWidth + caption.gap;
    }
    if (caption.glyphWidth > 0) {
        painter.setFont(caption.glyphFont);
        painter.drawText(QRectF(left, 0, caption.glyphWidth, height()), Qt::AlignCenter, current.glyph.text());
    }
}

ProgressButton::Caption ProgressButton::captionOf(const Look &current) const
{
    Caption caption;
    caption.glyphFont = current.glyph.font(font().pixelSize() > 0 ? font().pixelSize() + 4 : 20);
    const QString glyph = current.glyph.text();
    caption.gap = !current.text.isEmpty() && !glyph.isEmpty() ? 8 : 0;
    caption.textWidth = QFontMetrics(font()).horizontalAdvance(current.text);
    caption.glyphWidth = glyph.isEmpty() ? 0 : QFontMetrics(caption.glyphFont).horizontalAdvance(glyph);
    caption.width = caption.textWidth + caption.gap + caption.glyphWidth;
    return caption;
}

ProgressButton::Caption ProgressButton::shownCaption(const Look &current) const
{
    Caption caption = captionOf(current);
    if (!fits(caption.width) && !current.text.isEmpty() && fits(caption.textWidth)) {
        caption.width = caption.textWidth;
        caption.glyphWidth = 0;
        caption.gap = 0;
    }
    return caption;
}

bool ProgressButton::fits(double contentWidth) const
{
    // The rounded ends take half the height each; keep the content inside the straight part
    // or, for a circle, inside the circle.
    const double room = std::max(m_pillWidth - height(), m_pillWidth * 0.7);
    return contentWidth <= room;
}

int ProgressButton::widthToFit(double contentWidth) const
{
    // The first whole width past the narrowest pill for which fits() holds, so that
    // rounding never leaves the caption a hair too wide.
    return int(std::floor(std::min(contentWidth + height(), contentWidth / 0.7))) + 1;
}

bool ProgressButton::captionFits() const
{
    return m_state == State::Loading || fits(shownCaption(look(m_state)).width);
}

void ProgressButton::paintSpinner(QPainter &painter, const QRectF &pill, const QColor &color)
{
    const double side = height() * 0.55;
    const QRectF ring(pill.center().x() - side / 2, pill.center().y() - side / 2, side, side);
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -m_spinnerAngle * 16, 270 * 16);
}

}  // namespace ferrowin::ui
