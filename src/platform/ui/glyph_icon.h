#pragma once

#include "platform/ui/glyph.h"

#include <QColor>
#include <QIcon>

namespace ferrowin::ui {

// A glyph drawn as an icon of the given side, for the places that take icons (menus,
// buttons beside their text, leading actions of line edits).
QIcon glyphIcon(const Glyph &glyph, int side, const QColor &color);

}  // namespace ferrowin::ui
