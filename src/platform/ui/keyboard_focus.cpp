#include "platform/ui/keyboard_focus.h"

#include "platform/services/timers.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/drawer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>

namespace ferrowin::ui {
namespace {

constexpr char kWayOutProperty[] = "ferrowinWayOut";
constexpr char kAsideProperty[] = "ferrowinAside";
constexpr char kOwnFocusMarkProperty[] = "ferrowinOwnFocusMark";
constexpr char kFocusMemoryProperty[] = "ferrowinFocusMemory";  // a covered page's focused control
// Time for a reader to work through the events of a page built at once.
constexpr std::chrono::milliseconds kReaderCatchUp{1500};

QPointer<FocusRing> &ringOfApplication()
{
    static QPointer<FocusRing> ring;
    return ring;
}

// Presses the focused button on Enter. A button Qt presses on Enter itself (a dialog's
// default or auto-default button) is left to Qt, so it is never pressed twice.
// And a scroll area is no stop of its own: Tab goes to the controls in it, which are
// scrolled into view, instead of to an empty pane a screen reader cannot name.
class KeyboardConventions : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A dialog closed gives the keyboard back to the window it was opened over, whose
        // focus is still on the control that opened it.
        if (event->type() == QEvent::Hide) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow() && dialog->parentWidget()) {
                QPointer<QWidget> owner = dialog->parentWidget()->window();
                QMetaObject::invokeMethod(
                    owner,
                    [owner] {
                        if (owner && owner->isVisible() && !QApplication::activeModalWidget()
                            && !QApplication::activePopupWidget())
                            owner->activateWindow();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
        if (event->type() == QEvent::Polish) {
            if (auto *area = qobject_cast<QScrollArea *>(watched))
                area->setFocusPolicy(Qt::NoFocus);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || button != QApplication::focusWidget() || !button->isEnabled() || !button->isVisible())
            return false;
        if (button->property("autoDefault").toBool() || button->property("default").toBool())
            return false;
        if (key->isAutoRepeat())
            return true;
        button->click();
        return true;
    }
};

// Waits on a page without a control for its first one to show, then gives it the focus,
// unless the focus has been moved from where it was when the wait began (the user put it
// somewhere).
class FocusOnFirstControl : public QObject {
public:
    static constexpr char kName[] = "ferrowinFocusOnFirstControl";

    explicit FocusOnFirstControl(QWidget *page) : QObject(page), m_page(page), m_waitingOn(QApplication::focusWidget())
    {
        setObjectName(QString::fromLatin1(kName));
        page->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page && event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(
                this, [this] { tryAgain(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void tryAgain()
    {
        if (QApplication::focusWidget() != m_waitingOn) {
            deleteLater();
            return;
        }
        if (!m_page->isVisible() || !m_page->window()->isActiveWindow())
            return;
        if (QWidget *control = firstUsefulControl(m_page)) {
            control->setFocus(Qt::OtherFocusReason);
            deleteLater();
        }
    }

    QWidget *m_page;
    QPointer<QWidget> m_waitingOn;  // where the focus was when the wait began
};

// Where a control's ring is drawn: the focused widget's own parent, above its siblings.
QWidget *ringHost(QWidget *target)
{
    if (!target || target->isWindow() || target->property(kOwnFocusMarkProperty).toBool())
        return nullptr;
    return target->parentWidget();
}

}  // namespace

void installKeyboardConventions(QApplication *application)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    application->installEventFilter(new KeyboardConventions(application));
    QObject::connect(application, &QApplication::focusChanged, application, [](QWidget *, QWidget *now) {
        QWidget *host = ringHost(now);
        QPointer<FocusRing> &ring = ringOfApplication();
        if (!host) {
            if (ring)
                ring->follow(nullptr);
            return;
        }
        // The ring goes with the page it was drawn on; a new one is made for the next.
        if (!ring)
            ring = new FocusRing(host);
        ring->follow(now);
    });
}

FocusRing *focusRing()
{
    return ringOfApplication();
}

FocusRing::FocusRing(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    presentAsDecoration(this);
    hide();
}

void FocusRing::follow(QWidget *target)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    QWidget *host = ringHost(target);
    if (!host) {
        hide();
        return;
    }
    if (parentWidget() != host)
        setParent(host);
    target->installEventFilter(this);
    place();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::place()
{
    if (!m_target || !m_target->isVisible() || m_target->parentWidget() != parentWidget()) {
        hide();
        return;
    }
    const QRect around = m_target->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset);
    // A control at the edge of its parent keeps its ring inside the parent, over its own rim.
    setGeometry(around.intersected(parentWidget()->rect()));
    show();
    raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!m_target)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect outer = m_target->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset).translated(-pos());
    // Dark outside, light inside on a light page; the other way round on a dark one.
    const bool darkPage = palette().color(QPalette::Window).lightnessF() < 0.5;
    const QColor first = darkPage ? Qt::white : Qt::black;
    const QColor second = darkPage ? Qt::black : Qt::white;
    for (int line = 0; line < 2; ++line) {
        QPen pen(line == 0 ? first : second, kLineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const int inset = line * kLineWidth + kLineWidth / 2;
        QRect edge = outer.adjusted(inset, inset, -inset, -inset);
        edge = edge.intersected(rect().adjusted(inset, inset, -inset, -inset));
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
    }
}

QWidget *firstUsefulControl(QWidget *page)
{
    if (!page)
        return nullptr;
    QWidget *wayOut = nullptr;
    for (QWidget *next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
        if (!page->isAncestorOf(next))
            continue;
        if (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(page) || !next->isEnabled()
            || next->focusProxy())
            continue;
        if (next->property(kAsideProperty).toBool())
            continue;
        if (next->property(kWayOutProperty).toBool()) {
            if (!wayOut)
                wayOut = next;
            continue;
        }
        return next;
    }
    return wayOut;
}

void drawsOwnFocusMark(QWidget *control)
{
    control->setProperty(kOwnFocusMarkProperty, true);
}

void markAsWayOut(QWidget *button)
{
    button->setProperty(kWayOutProperty, true);
}

void markAsAside(QWidget *control)
{
    control->setProperty(kAsideProperty, true);
}

void rememberFocus(QWidget *page)
{
    if (!page)
        return;
    QWidget *focused = QApplication::focusWidget();
    const bool inside = focused && page->isAncestorOf(focused);
    page->setProperty(kFocusMemoryProperty, QVariant::fromValue(QPointer<QWidget>(inside ? focused : nullptr)));
}

void focusPage(QWidget *page)
{
    if (!page || !page->isVisible())
        return;
    const auto remembered = page->property(kFocusMemoryProperty).value<QPointer<QWidget>>();
    page->setProperty(kFocusMemoryProperty, QVariant());
    if (remembered && remembered->isVisible() && remembered->isEnabled() && page->isAncestorOf(remembered)) {
        remembered->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget *control = firstUsefulControl(page)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A page still loading has no control yet: the first one to show takes the focus,
    // unless the user has put it somewhere by then.
    focusFirstControlOnceShown(page);
}

void focusFirstControlOnceShown(QWidget *page)
{
    if (!page || firstUsefulControl(page))
        return;
    delete page->findChild<QObject *>(QString::fromLatin1(FocusOnFirstControl::kName), Qt::FindDirectChildrenOnly);
    new FocusOnFirstControl(page);
}

FocusReturn::FocusReturn() : m_control(QApplication::focusWidget())
{
    for (QWidget *up = m_control ? m_control->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *drawer = qobject_cast<Drawer *>(up)) {
            m_drawerOpener = drawer->openedFrom();
            break;
        }
    }
}

void FocusReturn::restore() const
{
    const auto usable = [](const QWidget *control) {
        return control && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
    };
    // Set while the question's window may still be closing: the window gives its focus
    // back to this control as it becomes active again.
    if (usable(m_control))
        m_control->setFocus(Qt::OtherFocusReason);
    else if (usable(m_drawerOpener))
        m_drawerOpener->setFocus(Qt::OtherFocusReason);
}

void focusPageBuiltLate(QWidget *page)
{
    // The page's events come all at once, and a reader that falls behind keeps only the
    // focus's: a message shown meanwhile (a save's banner over the page that reloads) is
    // said again once the reader has caught up: a while after the last page built late in
    // the window, since one page's focus coming on another's events floods the reader again.
    if (page->isVisible()) {
        static constexpr char kCatchUp[] = "ferrowinReaderCatchUp";
        const QPointer<QWidget> window = page->window();
        const qulonglong round = window->property(kCatchUp).toULongLong() + 1;
        window->setProperty(kCatchUp, round);
        services::Timers::singleShot(kReaderCatchUp, window, [window, round] {
            if (window && window->property(kCatchUp).toULongLong() == round)
                announceShownMessages(window);
        });
    }
    const auto focusOutside = [page] { return !page->isAncestorOf(QApplication::focusWidget()); };
    if (!page->isVisible() || !focusOutside())
        return;
    QMetaObject::invokeMethod(
        page,
        [page, focusOutside] {
            if (page->isVisible() && focusOutside())
                focusPage(page);
        },
        Qt::QueuedConnection);
}

}  // namespace ferrowin::ui
