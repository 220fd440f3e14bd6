/*
 * SnackBar::show looks for a bar already shown in the host's window, hides it and schedules its
 * deletion, then creates a new bar as a direct child of that window, shows and raises it, and arms
 * a single-shot timer that hides and deletes it after displayTime. While it lives, the bar watches
 * its window's resizes and re-places itself, keeping a box centred near the bottom edge. Painting
 * puts a rounded rectangle in m_barColor under the label's own text.
 */
#include "platform/ui/snack_bar.h"

#include "platform/services/timers.h"
#include "platform/ui/accessibility.h"

#include <QEvent>
#include <QPainter>

namespace ferrowin::ui {

SnackBar *SnackBar::shown(const QWidget *host)
{
    // A bar is always created with the window as its parent, so direct children are enough; a
    // hidden bar is one already dismissed and waiting for deleteLater, and is skipped.
    for (SnackBar *bar : host->window()->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly))
        if (!bar->isHidden())
            return bar;
    return nullptr;
}

SnackBar *SnackBar::show(QWidget *host, const QString &text, std::chrono::milliseconds displayTime)
{
    if (SnackBar *previous = shown(host)) {
        previous->hide();
        previous->deleteLater();
    }
    auto *bar = new SnackBar(host->window(), text);
    // Qualified because the static show(host, text, …) hides QWidget::show by name, so bar->show()
    // with no arguments would not compile.
    bar->QLabel::show();
    bar->raise();
    services::Timers::singleShot(displayTime, bar, [bar] {
        bar->hide();
        bar->deleteLater();
    });
    return bar;
}

SnackBar::SnackBar(QWidget *window, const QString &text) : QLabel(text, window)
{
    setObjectName(QStringLiteral("snackBar"));
    setAccessibleName(text);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    setStyleSheet(QStringLiteral("padding: 12px 16px; font-size: 14px;"));
    setBarTextColor(Qt::white);
    // Resizes of the window now reach eventFilter, which re-places the bar.
    window->installEventFilter(this);
    // A reader speaks the bar as it shows, and the focus stays where it was.
    presentAsMessage(this);
    place();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void SnackBar::setBarColor(const QColor &color)
{
    m_barColor = color;
    update();
}

void SnackBar::setBarTextColor(const QColor &color)
{
    // QLabel draws its text in the palette's WindowText role, which barTextColor reads back.
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, color);
    setPalette(shown);
}

void SnackBar::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so it ends before QLabel::paintEvent opens its own painter on the
        // same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_barColor);
        painter.drawRoundedRect(rect(), 4, 4);
    }
    QLabel::paintEvent(event);
}

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    // At least 320 wide, at most the window less 12 on each side; a window 1000 wide gives 320 at
    // x = 340, and one 300 wide gives 276 at x = 12, always 16 above the bottom.
    const int width = std::min(window->width() - 24, std::max(sizeHint().width(), 320));
    const int height = sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - 16, width, height);
}

}  // namespace ferrowin::ui
