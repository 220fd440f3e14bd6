#pragma once

#include <QRect>

namespace ferrowin::ui {

// Where a pop-up (or a window with its frame) of the given geometry goes so that it lies
// inside area: moved in from any edge it passes and, when shrink is set, made no larger
// than area (a list that then scrolls); without shrink a pop-up larger than area keeps
// its size and its top left.
QRect placedInside(const QRect &popup, const QRect &area, bool shrink);

// From now on every menu and pop-up the application shows is kept inside the window it
// was opened from, not only inside the screen, so that none is cut by the window's edge
// or runs past it. Installed once; calling it again does nothing.
void keepPopupsInsideTheirWindows();

// From now on an empty text field's hint is drawn in italics, so that it is not taken for
// a typed value; the value itself stays upright. Installed once.
void drawHintsApart();

}  // namespace ferrowin::ui
