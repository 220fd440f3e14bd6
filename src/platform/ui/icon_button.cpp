/*
 * Builds a flat, auto-raised tool button showing one of the parent's style icons at 22 by 22, with
 * the text as both its accessible name and its tooltip.
 */
#include "platform/ui/icon_button.h"

#include <QToolButton>

namespace ferrowin::ui {

QToolButton *iconButton(QStyle::StandardPixmap icon, const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setToolTip(text);
    // Reads the parent's style, so parent must not be null.
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    return button;
}

}  // namespace ferrowin::ui
