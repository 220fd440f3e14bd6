#pragma once

// Tells the parent (the start-up benchmark, reading standard output) and quits once a
// window is first exposed, the moment it can be seen. Exposes reach the window's QWindow,
// never the widget, so that is where this listens.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace bench {

class QuitWhenExposed : public QObject {
public:
    explicit QuitWhenExposed(QWidget &window) : QObject(window.windowHandle())
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            std::fputs("exposed\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace bench
