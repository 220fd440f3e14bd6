/*
 * Resolves the launcher in use and implements the desktop launcher and the recording one that can
 * be registered instead.
 */
#include "platform/services/launcher.h"

#include <QDesktopServices>

namespace ferrowin::services {

UrlLauncher &urlLauncher()
{
    return registeredOr<UrlLauncher, DesktopUrlLauncher>();
}

bool DesktopUrlLauncher::open(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

bool RecordingUrlLauncher::open(const QUrl &address)
{
    m_opened.push_back(address);
    const bool result = m_nextResult;
    // A result set by setNextResult holds for one call only.
    m_nextResult = true;
    return result;
}

}  // namespace ferrowin::services
