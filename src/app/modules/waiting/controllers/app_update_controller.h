#pragma once

#include <QUrl>

#include <qcoro/qcorotask.h>

namespace ferrowin {

// The dead end of a forced update. It keeps no state, so its route binds nothing.
class AppUpdateController {
public:
    // The new release's archive on the update host.
    static QUrl updateArchiveUrl();
    // "Update Now": the archive in the external browser.
    static QCoro::Task<> openUpdateArchive();
};

}  // namespace ferrowin
