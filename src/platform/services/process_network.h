#pragma once

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace ferrowin::services {

// A network access manager that lives as long as the application object. It follows a
// redirect only within the origin a request was sent to, so the headers a request carries
// (a bearer token, a service key) and its body never reach another host. Its worker
// thread delivers events through the application, so it must be gone before the
// application object goes: a manager that outlived it would have its thread deliver
// into a half-destroyed application.
QNetworkAccessManager *newProcessNetwork();

// Sends a request whose body goes out at most once. When a connection closes after the
// request went out and before any reply, Qt sends it again on a new connection; a server
// that handled the first copy would then do the work twice. Such a request fails instead
// (QNetworkReply::ContentReSendError), and the caller tells the user it may not have arrived.
QNetworkReply *sendAtMostOnce(QNetworkAccessManager &network, QNetworkRequest request, const QByteArray &method,
                              const QByteArray &body);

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
