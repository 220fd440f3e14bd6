#pragma once

class QDialog;
class QWidget;

namespace ferrowin::ui {

// The program's main window. Every dialog of the program that belongs to no other window
// is modal to it, whether a window of the program is active or not (without a window
// manager none ever is). Kept as a weak pointer; set once the window exists.
void setProgramWindow(QWidget *window);
QWidget *programWindow();

// The window a new dialog is shown over: the modal dialog open on top (so that a second
// question never opens under the first), else the program's window, else the active
// window; null when there is none.
QWidget *dialogParent();

// Shows a dialog modal without waiting for it: a dialog without a parent is given
// dialogParent() and blocks it and every window under it; with no window at all it
// blocks the whole program.
void openModal(QDialog *dialog);

}  // namespace ferrowin::ui
