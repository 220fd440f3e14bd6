#include "platform/ui/speed_dial.h"

#include <QMenu>

namespace ferrowin::ui {
namespace {

const QString kCloseCross = QStringLiteral("\u2715");

}  // namespace

SpeedDial::SpeedDial(const Glyph &closedIcon, int iconSize, std::vector<Action> actions, QWidget *parent)
    : QToolButton(parent), m_closedIcon(closedIcon), m_menu(new QMenu(this))
{
    m_menu->setObjectName(QStringLiteral("speedDialActions"));
    for (Action &action : actions) {
        QAction *item = m_menu->addAction(action.label);
        item->setObjectName(action.label);
        connect(item, &QAction::triggered, this, std::move(action.run));
    }
    setText(closedIcon.text());
    setFont(closedIcon.font(iconSize));
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        if (isOpen())
            m_menu->hide();
        else
            openActions();
    });
    connect(m_menu, &QMenu::aboutToHide, this, [this, iconSize] {
        setText(m_closedIcon.text());
        setFont(m_closedIcon.font(iconSize));
    });
}

bool SpeedDial::isOpen() const { return m_menu->isVisible(); }

void SpeedDial::openActions()
{
    QFont cross = font();
    cross.setFamily(QString());
    setFont(cross);
    setText(kCloseCross);
    const QSize menuSize = m_menu->sizeHint();
    m_menu->popup(mapToGlobal(QPoint((width() - menuSize.width()) / 2, -menuSize.height())));
}

}  // namespace ferrowin::ui
