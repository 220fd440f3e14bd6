/*
 * Builds a page frame from a vertical column: an optional top bar, then a row holding the start
 * drawer's dock slot and the body, then an optional bottom bar. The two drawers are children of
 * the frame but sit outside these layouts. fitDock sizes the dock slot, shows or hides it, and
 * raises both drawers. It runs at construction, on each resize, and whenever docking or the shown
 * flag changes.
 */
#include "platform/ui/scaffold.h"

#include "platform/ui/drawer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::ui {

Scaffold::Scaffold(QWidget *parent)
    : QWidget(parent),
      m_column(new QVBoxLayout(this)),
      m_row(new QHBoxLayout),
      m_drawer(new Drawer(Drawer::Edge::Start, this)),
      m_endDrawer(new Drawer(Drawer::Edge::End, this))
{
    m_drawer->setObjectName(QStringLiteral("scaffoldDrawer"));
    m_endDrawer->setObjectName(QStringLiteral("scaffoldEndDrawer"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_drawer->dockSlot());
    // The stretch of 1 gives the row all the height the bars leave.
    m_column->addLayout(m_row, 1);
    fitDock();
}

void Scaffold::setAppBar(QWidget *bar, int height)
{
    m_appBar = bar;
    bar->setFixedHeight(height);
    // Index 0 keeps the bar above the row, even when the body or bottom bar was set first.
    m_column->insertWidget(0, bar);
}

void Scaffold::setBody(QWidget *body)
{
    m_body = body;
    m_row->addWidget(body, 1);
}

void Scaffold::setBottomBar(QWidget *bar)
{
    m_bottomBar = bar;
    m_column->addWidget(bar);
}

void Scaffold::setDrawerDocked(bool docked)
{
    m_drawer->setDocked(docked);
    fitDock();
}

void Scaffold::setDockShown(bool shown)
{
    m_dockShown = shown;
    fitDock();
}

void Scaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitDock();
}

void Scaffold::fitDock()
{
    QWidget *slot = m_drawer->dockSlot();
    // A 1200-wide frame gives a 200-pixel dock. A 2400-wide frame would give 400, which is held to
    // 280.
    slot->setFixedWidth(std::min(width() / 6, kDockMaxWidth));
    slot->setVisible(m_drawer->isDocked() && m_dockShown);
    // The drawers stay above everything laid out.
    m_drawer->raise();
    m_endDrawer->raise();
}

}  // namespace ferrowin::ui
