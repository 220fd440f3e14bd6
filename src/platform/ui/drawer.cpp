/*
 * Slides a panel in from one edge of a host widget over a dimmed backdrop, or, when docked, hands
 * the same content widget to a slot the host lays out. open and close set m_open, move the
 * keyboard focus and run the tween m_slide from m_shown to 1 or 0 with applyShown as its callback.
 * applyShown stores m_shown, places the panel from it and keeps the drawer visible while open or
 * still partly in; paintEvent dims the backdrop by the same value. An event filter on the host
 * keeps the drawer covering it through resizes, and setDocked closes at once without a slide
 * before moving the content.
 */
#include "platform/ui/drawer.h"

#include "platform/ui/animation_clock.h"
#include "platform/ui/keyboard_focus.h"

#include <QApplication>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::ui {
namespace {

// Backdrop alpha when fully in; paintEvent scales it by m_shown, so halfway through a slide it is
// 55.
constexpr int kBackdropAlpha = 110;

// No margins or spacing, so the single widget laid out here fills its owner edge to edge.
QVBoxLayout *bareLayout(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

// The drawer is a child of host and covers its rect, and the panel is the drawer's child; the dock
// slot starts without a parent until the host lays it out, which is why the destructor may delete
// it.
Drawer::Drawer(Edge edge, QWidget *host)
    : QWidget(host),
      m_edge(edge),
      m_host(host),
      m_panel(new QWidget(this)),
      m_panelLayout(bareLayout(m_panel)),
      m_dockSlot(new QWidget),
      m_dockLayout(bareLayout(m_dockSlot)),
      m_slide(new Tween(kSlideDuration, this))
{
    m_panel->setObjectName(QStringLiteral("drawerPanel"));
    m_panel->setAutoFillBackground(true);
    m_dockSlot->setObjectName(QStringLiteral("drawerDockSlot"));
    m_dockSlot->hide();
    // Lets eventFilter follow the host's resizes.
    host->installEventFilter(this);
    setGeometry(host->rect());
    // Hidden with m_shown at 0; open shows it again.
    hide();
}

Drawer::~Drawer()
{
    // A slot the host never took in would be left without an owner.
    if (m_dockSlot && !m_dockSlot->parent())
        delete m_dockSlot;
}

void Drawer::setContent(QWidget *content)
{
    // Placed at once, into whichever layout matches the current docked state.
    m_content = content;
    placeContent();
}

void Drawer::setPanelWidth(int width)
{
    m_panelWidth = width;
    // Re-places the panel at its current position so the new width takes effect even between
    // slides.
    applyShown(m_shown);
}

void Drawer::open()
{
    // Docked content already stands in the slot, so there is nothing to slide; a second open would
    // overwrite the recorded opener.
    if (m_docked || m_open)
        return;
    m_open = true;
    setGeometry(m_host->rect());
    show();
    // Above the host's other children, so the backdrop and panel cover them.
    raise();
    // Taken before the panel takes the focus, so giveFocusBack can return it to the opener.
    m_focusBefore = QApplication::focusWidget();
    if (QWidget *first = firstUsefulControl(m_panel))
        first->setFocus(Qt::PopupFocusReason);
    slideTo(1.0);
    emit openChanged(true);
}

void Drawer::close()
{
    if (!m_open)
        return;
    m_open = false;
    // The focus leaves the panel before the slide out starts, so keys never reach a closing panel.
    giveFocusBack();
    slideTo(0.0);
    emit openChanged(false);
}

void Drawer::giveFocusBack()
{
    QWidget *focused = QApplication::focusWidget();
    const bool focusInside = focused && isAncestorOf(focused);
    // The opener gets the focus back only while it is still visible, enabled and outside the
    // drawer; otherwise a focus left inside the drawer is cleared so it does not stay on a hidden
    // panel. A deleted opener reads as null through the QPointer.
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled() && !isAncestorOf(m_focusBefore))
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    else if (focusInside)
        focused->clearFocus();
    m_focusBefore = nullptr;
}

void Drawer::setDocked(bool docked)
{
    if (docked == m_docked)
        return;
    // Docking an open panel closes it without a slide: the tween is stopped so it cannot call
    // applyShown later, and since m_open is already false, applyShown(0.0) hides the drawer.
    if (docked && m_open) {
        m_open = false;
        giveFocusBack();
        m_slide->stop();
        applyShown(0.0);
        emit openChanged(false);
    }
    // Set before placeContent, which picks its target layout from it.
    m_docked = docked;
    placeContent();
}

void Drawer::placeContent()
{
    if (!m_content)
        return;
    QVBoxLayout *target = m_docked ? m_dockLayout : m_panelLayout;
    // Adding the widget to the other layout moves it to that layout's owner, so it leaves its old
    // place.
    target->addWidget(m_content);
    // A widget given a new parent is hidden until shown again.
    m_content->show();
}

int Drawer::panelX(double shown) const
{
    const int travel = int(m_panelWidth * shown);
    // With width 280 and shown 0.5, travel is 140: a Start panel sits at x -140, half off the left
    // edge; an End panel in a 1000-wide drawer sits at 860.
    return m_edge == Edge::Start ? travel - m_panelWidth : width() - travel;
}

void Drawer::slideTo(double shown)
{
    m_slide->run(m_shown, shown, [this](double value) { applyShown(value); });
}

void Drawer::applyShown(double shown)
{
    m_shown = shown;
    // The panel is never wider than the drawer, so a narrow host is not overflowed.
    m_panel->setGeometry(panelX(shown), 0, std::min(m_panelWidth, width()), height());
    // Stays visible while open or still sliding out; reaching 0 after close hides the drawer.
    setVisible(m_open || shown > 0.0);
    update();
}

bool Drawer::eventFilter(QObject *watched, QEvent *event)
{
    // An End panel's position depends on width(), so the panel is placed again after the drawer
    // follows the host's new size.
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        applyShown(m_shown);
    }
    return QWidget::eventFilter(watched, event);
}

void Drawer::mousePressEvent(QMouseEvent *event)
{
    // A press outside the panel lands on the backdrop and closes; it is accepted either way so it
    // goes no further.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
    event->accept();
}

void Drawer::keyPressEvent(QKeyEvent *event)
{
    if (m_open && event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Drawer::focusNextPrevChild(bool next)
{
    if (!m_open)
        return QWidget::focusNextPrevChild(next);
    // The page behind is out of reach while the panel is open: Tab goes round the panel.
    QList<QWidget *> controls;
    for (QWidget *at = m_panel->nextInFocusChain(); at && at != m_panel; at = at->nextInFocusChain()) {
        if (m_panel->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(m_panel)
            && at->isEnabled() && !at->focusProxy())
            controls.append(at);
    }
    if (controls.isEmpty())
        return true;
    const qsizetype current = controls.indexOf(QApplication::focusWidget());
    const qsizetype count = controls.size();
    // With 3 controls, Tab from the last (index 2) goes to 0 and Shift+Tab from index 0 goes to (0
    // + 2) % 3 = 2; a focus outside the list goes to the first or the last control.
    const qsizetype target = current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    controls[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Drawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor backdrop(Qt::black);
    // Fades with the slide: 0 when out of sight, kBackdropAlpha when fully in.
    backdrop.setAlpha(int(kBackdropAlpha * m_shown));
    painter.fillRect(rect(), backdrop);
}

}  // namespace ferrowin::ui
