#pragma once

#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <QString>

#include <chrono>

#include <qcoro/qcorotask.h>

namespace ferrowin {

class GlobalController;

// The start of every run and of every restart: theme, release gate, warnings, then the
// working data and the home page, or the introduction when nobody is signed in.
class SplashController : public state::Controller {
    Q_OBJECT
public:
    // The working data loaded; the home page opens after this pause.
    static constexpr std::chrono::milliseconds kHomePageDelay{3000};

    // Shows "Reload Application" when the start could not go on by itself.
    state::Observable<bool> showReload{false};
    // Why the start stopped, shown in place of the waiting text, when the release request
    // got no whole reply: none in time (kServerDidNotAnswer), or one too large; empty otherwise.
    state::Observable<QString> stopReason;

    static inline const QString kServerDidNotAnswer =
        QStringLiteral("The server did not answer. Please check the connection and try again.");

    QCoro::Task<> initializeApp();
    // Fetches the server's release, then stops at the update page or goes on.
    QCoro::Task<> checkMyVersion();

    // A different release forces the update only when the server says so.
    static bool _needsForceUpdate(const QString &serverVersion, const QString &installedVersion, bool forceUpdate);

protected:
    void onReady() override;

private:
    void _resetGlobalControllerState();
    QCoro::Task<> _fetchAndSetSoftwareVersion();
    // True when the update page took over.
    bool _handleVersionCheck();
    QCoro::Task<> _setupApplication();
    void _handleWarningMessages();
    QCoro::Task<> _handleNavigation();

    GlobalController &global() const;
};

}  // namespace ferrowin
