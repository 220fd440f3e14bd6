#include "platform/ui/blinking_label.h"

#include <QTimer>

namespace ferrowin::ui {

BlinkingLabel::BlinkingLabel(const QString &text, QWidget *parent) : QLabel(text, parent), m_timer(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAccessibleName(text);
    m_color = palette().color(QPalette::WindowText);
    m_timer->setInterval(kPhaseMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_dim = !m_dim;
        paintPhase();
    });
    paintPhase();
}

void BlinkingLabel::setColor(const QColor &color)
{
    m_color = color;
    paintPhase();
}

void BlinkingLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    m_timer->start();
}

void BlinkingLabel::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QLabel::hideEvent(event);
}

void BlinkingLabel::paintPhase()
{
    QColor shown = m_color;
    if (m_dim)
        shown.setAlphaF(0.25);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, shown);
    setPalette(colors);
}

}  // namespace ferrowin::ui
