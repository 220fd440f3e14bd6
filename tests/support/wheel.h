#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace test {

// One turn of the mouse wheel (a notch is 120) over a point of a widget, delivered as the
// window system delivers it: to the deepest widget under the pointer, as a spontaneous
// event, so that the application gives the wheel focus and hands an unaccepted turn on
// to the parents as it does for a real mouse.
inline void turnWheel(QWidget *over, QPoint at, int angle = -120)
{
    QWidget *window = over->window();
    const QPoint inWindow = over->mapTo(window, at);
    QWidget *target = window->childAt(inWindow);
    if (!target)
        target = window;
    QWheelEvent wheel(target->mapFrom(window, QPointF(inWindow)), QPointF(window->mapToGlobal(inWindow)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() would make it a synthesised event again; notify() delivers it as it is.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

inline void turnWheel(QWidget *over, int angle = -120)
{
    turnWheel(over, over->rect().center(), angle);
}

}  // namespace test
