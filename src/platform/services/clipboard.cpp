/*
 * Gives the program its clipboard through registeredOr, and copies text to the desktop clipboard
 * of the running Qt application.
 */
#include "platform/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ferrowin::services {

Clipboard &clipboard()
{
    return registeredOr<Clipboard, DesktopClipboard>();
}

void DesktopClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace ferrowin::services
