#pragma once

#include "app/lockedFiles/navigation/common_models.h"

namespace ferrowin {
namespace ui {
class GridCell;
}

namespace loginControls {

// A full-row cell of the page-rights editor: the tick box named by the menu entry's id,
// the entry's title on an outlined button and where the entry shows ("Top Menu", "Side
// Menu"; a group's child reads "Sub Menu" beside its title). The buttons only label.
ui::GridCell *pageRightCell(const ConnectedScreen &entry, bool ticked);

}  // namespace loginControls
}  // namespace ferrowin
