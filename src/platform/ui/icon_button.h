#pragma once

#include <QString>
#include <QStyle>

class QToolButton;
class QWidget;

namespace ferrowin::ui {

// A flat tool button showing one of the style's icons, named by text, which is its tooltip too.
QToolButton *iconButton(QStyle::StandardPixmap icon, const QString &text, const QString &objectName, QWidget *parent);

}  // namespace ferrowin::ui
