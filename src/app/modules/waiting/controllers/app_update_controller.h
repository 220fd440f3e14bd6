#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "platform/state/controller.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace ferrowin {

// The dead end of a forced update: the server's release against the installed one.
class AppUpdateController final : public state::Controller, public HandedState {
    Q_OBJECT
public:
    explicit AppUpdateController(GlobalController &global, QObject *parent = nullptr);

    // The server's current release; "" until the splash has read it.
    QString serverVersion() const;
    // The installed program's version; "" until the splash has read it.
    QString installedVersion() const;

    // The new release's archive on the update host.
    static QUrl updateArchiveUrl();
    // "Update Now": the archive in the external browser.
    static QCoro::Task<> openUpdateArchive();
};

}  // namespace ferrowin
