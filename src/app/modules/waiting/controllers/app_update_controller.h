#pragma once

#include "platform/state/controller.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

namespace ferrowin {

// The dead end of a forced update.
class AppUpdateController : public state::Controller {
    Q_OBJECT
public:
    // The new release's archive on the update host.
    static QUrl updateArchiveUrl();
    // "Update Now": the archive in the external browser.
    static QCoro::Task<> openUpdateArchive();
};

// A page for a missing page.
class NotFoundController : public state::Controller {
    Q_OBJECT
};

}  // namespace ferrowin
