#pragma once

#include "platform/ui/glyph.h"

#include <QList>
#include <QString>

#include <optional>

namespace ferrowin {

// Where a menu entry shows: a top tab, a side-menu entry, or an entry inside a side group.
enum class MenuPlacement { Top, Side, Sub };

// One entry of the shell's menus: a top tab, a side-menu entry or an entry inside a side
// group. id is the access key that the access level's page map is read with.
struct ConnectedScreen {
    MenuPlacement placement = MenuPlacement::Side;
    bool visible = true;
    QString id;
    QString title;
    std::optional<QString> route;  // the child route below "/dashboard"; none for a group
    ui::Glyph icon;
    QList<ConnectedScreen> children;
};

}  // namespace ferrowin
