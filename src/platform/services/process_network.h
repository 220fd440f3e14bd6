#pragma once

class QNetworkAccessManager;
class QNetworkReply;

namespace ferrowin::services {

// A network access manager that lives as long as the application object. Its worker
// thread delivers events through the application, so it must be gone before the
// application object goes: a manager that outlived it would have its thread deliver
// into a half-destroyed application.
QNetworkAccessManager *newProcessNetwork();

// Ends the run's network: every request still in flight is aborted, so whatever awaits
// it learns it ended and finishes its work, then the managers are deleted and their
// threads stopped. Called while the application object is still whole (after its event
// loop returned); it also runs, as a last resort, when the application object goes.
// Safe to call more than once.
void endProcessNetworks();

// Aborts every request of the manager still in flight as ended with the run, and lets
// what awaited them run to its end. Gives whether there was any.
bool endRequestsOf(QNetworkAccessManager &network);

// Whether a request of any of the run's networks is still on its way.
bool anyRequestRunning();

// Whether the reply was aborted because the run is ending: nothing failed, and there is
// nobody left to tell.
bool endedWithTheRun(const QNetworkReply *reply);

}  // namespace ferrowin::services
