#pragma once

class QNetworkAccessManager;

namespace ferrowin::services {

// A network access manager that lives as long as the application object. Its worker
// thread delivers events through the application, so it is deleted (and its thread
// stopped) as soon as the application object begins to go, never after: a manager that
// outlived it would have its thread deliver into a half-destroyed application.
QNetworkAccessManager *newProcessNetwork();

}  // namespace ferrowin::services
