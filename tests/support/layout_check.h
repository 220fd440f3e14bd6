#pragma once

#include "platform/ui/glyph.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace test {

// Marks a widget, and everything in it, as drawn over the page on purpose (a toast, a
// drawer, a sheet, a dialog): the layout check does not hold its overlaps against it.
// The platform's overlays are known to the check already.
inline constexpr char kLayoutOverlayProperty[] = "layoutOverlay";
void declareOverlay(QWidget *widget);

// The window sizes the layout check tries: one of each width class of the program
// (mini, mobile, tablet, desktop), all of the same height.
std::vector<QSize> widthClassSizes();

// What is wrong with the layout of window at its current size: two visible text,
// picture or control widgets that overlap (neither a declared overlay), a widget that
// lies outside the window or is cut by its parent (scroll areas may hide what they
// scroll), a label whose text does not fit (word-wrapped labels by their height for
// the width; fit-text labels may shorten their text on purpose, not cut its height),
// a control squeezed below its minimum size, and a label or button drawn in a font that
// does not merge others (an icon font) whose text holds a character that font lacks,
// which comes out as an empty box, and a text of an enabled widget whose colour (the
// one it is drawn in: its palette, or a style sheet that overrules it) stands out from
// what is drawn behind it (the colour that covers most of the widget in the rendered
// window) by less than the WCAG 2.1 AA contrast ratio, 4.5:1, or 3:1 for large text;
// what an overlay covers is not read. An overlay may cover the page, but the
// widgets in it are held to the same rules among themselves. Each fault names the
// widgets by object name, class and geometry in the window.
QStringList layoutFaults(QWidget *window);

// The controls of window (what takes the keyboard focus, or a press) that are not wholly
// in view at its current size: cut by the window's edge, or by a scroll area that would
// have to be scrolled to show them. Each fault names the control as layoutFaults does.
// A screen that must fit its window whole holds this empty.
QStringList controlsOutOfView(QWidget *window);
// Whether widget, shown in window, lies wholly in view there.
bool isWhollyInView(const QWidget *widget, const QWidget *window);

// Expects button, a named widget in window, to show glyph in its icon font, and the
// layout check of window to find nothing wrong with it.
void expectShowsGlyph(QWidget *window, const QAbstractButton *button, const ferrowin::ui::Glyph &glyph);

// Resizes window through each width class, lets the layouts settle and expects no
// layout fault and no accessibility fault (accessibility_check.h) at any of them; the
// window's size is put back afterwards. atEachSize runs after each resize, for screens
// that must be brought into a state first.
void expectLayoutSound(QWidget *window, const std::function<void()> &atEachSize = {});

}  // namespace test
