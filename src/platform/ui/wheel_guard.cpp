#include "platform/ui/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>

namespace ferrowin::ui {
namespace {

// The controls whose own wheel handling changes what they hold. A scroll bar moves the
// view, which is what the wheel is for.
bool changesValueOnWheel(const QObject *object)
{
    if (qobject_cast<const QScrollBar *>(object))
        return false;
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
           || qobject_cast<const QAbstractSlider *>(object) || qobject_cast<const QTabBar *>(object);
}

void withoutWheelFocus(QWidget *widget)
{
    const Qt::FocusPolicy policy = widget->focusPolicy();
    // Qt::WheelFocus is Qt::StrongFocus with the wheel's own bit.
    if ((policy & Qt::WheelFocus) == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            withoutWheelFocus(static_cast<QWidget *>(watched));
        } else if (event->type() == QEvent::Wheel && changesValueOnWheel(watched)) {
            auto *control = static_cast<QWidget *>(watched);
            if (!control->hasFocus()) {
                handToParents(control, *static_cast<QWheelEvent *>(event));
                return true;
            }
        }
        return false;
    }

private:
    // The wheel goes to the control's parents in turn, as it does over a label, until one
    // takes it: the scroll area around the control scrolls.
    static void handToParents(QWidget *control, QWheelEvent &wheel)
    {
        for (QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
            QWheelEvent handed(control->mapTo(parent, wheel.position()), wheel.globalPosition(), wheel.pixelDelta(),
                               wheel.angleDelta(), wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                               wheel.source(), wheel.pointingDevice());
            handed.setTimestamp(wheel.timestamp());
            handed.ignore();
            QCoreApplication::sendEvent(parent, &handed);
            if (handed.isAccepted() || parent->isWindow() || parent->testAttribute(Qt::WA_NoMousePropagation))
                break;
        }
        // Taken here: the control never sees it, and the application hands it on no further.
        wheel.accept();
    }
};

QPointer<WheelGuard> installed;

}  // namespace

void installWheelGuard()
{
    if (installed || !qApp)
        return;
    installed = new WheelGuard(qApp);
    qApp->installEventFilter(installed);
    // Widgets polished before the guard was there keep their policies otherwise.
    for (QWidget *widget : QApplication::allWidgets())
        withoutWheelFocus(widget);
}

}  // namespace ferrowin::ui
