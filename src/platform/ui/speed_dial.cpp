/*
 * SpeedDial owns a QMenu holding one item per action; a click toggles the menu. The icon switches
 * to the open glyph when the menu pops up and back on the menu's aboutToHide, so every way the
 * menu closes restores the closed icon.
 */
#include "platform/ui/speed_dial.h"

#include "platform/ui/accessibility.h"

#include <QMenu>

namespace ferrowin::ui {

SpeedDial::SpeedDial(const Glyph &closedIcon, const Glyph &openIcon, int iconSize, std::vector<Action> actions,
                     QWidget *parent)
    : QToolButton(parent), m_closedIcon(closedIcon), m_openIcon(openIcon), m_iconSize(iconSize), m_menu(new QMenu(this))
{
    m_menu->setObjectName(QStringLiteral("speedDialActions"));
    for (Action &action : actions) {
        QAction *item = m_menu->addAction(action.label);
        // Equal labels give items of equal object names.
        item->setObjectName(action.label);
        // Each action's run is moved into the connection, so the actions vector is consumed.
        connect(item, &QAction::triggered, this, std::move(action.run));
    }
    showIcon(m_closedIcon);
    setAutoRaise(true);
    presentAsPressable(this);
    connect(this, &QToolButton::clicked, this, [this] {
        if (isOpen())
            m_menu->hide();
        else
            openActions();
    });
    connect(m_menu, &QMenu::aboutToHide, this, [this] { showIcon(m_closedIcon); });
}

bool SpeedDial::isOpen() const
{
    return m_menu->isVisible();
}

void SpeedDial::openActions()
{
    showIcon(m_openIcon);
    const QSize menuSize = m_menu->sizeHint();
    // Centred over the button with its bottom edge on the button's top; a button 40 wide and a
    // menu 120 × 90 give the point (-40, -90) in button coordinates.
    m_menu->popup(mapToGlobal(QPoint((width() - menuSize.width()) / 2, -menuSize.height())));
}

void SpeedDial::showIcon(const Glyph &icon)
{
    setText(icon.text());
    setFont(icon.font(m_iconSize));
}

}  // namespace ferrowin::ui
