#pragma once

#include <QStringList>

class QWidget;

namespace test {

// What a screen reader would meet wrongly in window's accessibility tree (walked in
// process, as the accessibility bus exposes it): a showing node named by a private-use
// code point (an icon font's glyph, read out as "private use"), a control (button, check
// box, tab, field...) without a name, and a control whose default action would not do
// what its click does: a checkable button whose action only toggles its mark, or a widget
// that shows the pointing hand, and so is clicked, without an action that presses it.
// Also what a reader would not be told: a banner, toast or snack bar shown without an
// announcement, a field's error not spoken when it appears or not tied to its field, a
// chooser of our own without the combo box role or without saying its value, and a list
// row whose name does not begin with the title of its record; an empty field whose hint is
// read as its value; an image without a name; an open menu without a name or a marked item.
// And what a keyboard user would meet wrongly: a button whose press does nothing; a
// control reached by Tab whose focus does not change its looks by 3:1 on it or around it;
// a Tab stop that does not say what it is (an image without a name, an empty container,
// something a reader passes over); an open dialog or drawer that does not hold the focus, or a shown page with the
// focus on a control outside it (checked while the window is active; the focus is put back after the focus marks are
// looked at). Each fault names the node by role, object name and class.
QStringList accessibilityFaults(QWidget *window);

}  // namespace test
