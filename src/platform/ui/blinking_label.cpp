/*
 * Alternates a plain-text label between its full colour and a fainter one every kPhaseMs while it
 * is visible. The timer flips m_dim and paintPhase writes the chosen colour into the label's
 * WindowText palette role. setColor works out the faint colour once, so each phase only swaps a
 * palette colour.
 */
#include "platform/ui/blinking_label.h"

#include "platform/ui/color_scheme.h"

#include <QTimer>

namespace ferrowin::ui {

BlinkingLabel::BlinkingLabel(const QString &text, QWidget *parent) : QLabel(text, parent), m_timer(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAccessibleName(text);
    // Until setColor is called, both phases use the palette's text colour and look the same.
    m_color = palette().color(QPalette::WindowText);
    m_faint = m_color;
    m_timer->setInterval(kPhaseMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_dim = !m_dim;
        paintPhase();
    });
    paintPhase();
}

void BlinkingLabel::setColor(const QColor &color, const QColor &background)
{
    m_color = color;
    m_faint = color;
    // The faintest blend toward the background that still reads, three quarters of the
    // way at most.
    for (double toward = 0.75; toward > 0.0; toward -= 0.05) {
        // Each channel moves linearly from the text colour toward the background by the fraction
        // toward: black text on white at 0.5 gives mid grey.
        const QColor blend = QColor::fromRgbF(float(color.redF() + (background.redF() - color.redF()) * toward),
                                              float(color.greenF() + (background.greenF() - color.greenF()) * toward),
                                              float(color.blueF() + (background.blueF() - color.blueF()) * toward));
        if (contrastRatio(blend, background) >= 4.5) {
            m_faint = blend;
            break;
        }
    }
    paintPhase();
}

void BlinkingLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // The timer runs only while the label is shown; once hidden, the label keeps whichever phase
    // it was in.
    m_timer->start();
}

void BlinkingLabel::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QLabel::hideEvent(event);
}

void BlinkingLabel::paintPhase()
{
    const QColor shown = m_dim ? m_faint : m_color;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, shown);
    setPalette(colors);
}

}  // namespace ferrowin::ui
