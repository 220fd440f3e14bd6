/*
 * Keeps a weak pointer to the program's main window and picks a parent for new dialogs from it.
 * openModal shows a dialog window-modal over that parent, or application-modal when there is no
 * window at all.
 */
#include "platform/ui/modal_host.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace ferrowin::ui {
namespace {

QPointer<QWidget> &registeredWindow()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void setProgramWindow(QWidget *window)
{
    registeredWindow() = window;
}

QWidget *programWindow()
{
    return registeredWindow().data();
}

QWidget *dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *window = programWindow())
        return window;
    return QApplication::activeWindow();
}

void openModal(QDialog *dialog)
{
    if (!dialog->parentWidget()) {
        // setParent replaces the window flags, so Qt::Dialog is added to keep the dialog a window
        // of its own instead of a child widget.
        if (QWidget *parent = dialogParent())
            dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
    }
    if (dialog->parentWidget()) {
        dialog->open();
        return;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

}  // namespace ferrowin::ui
