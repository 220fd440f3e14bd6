#pragma once

#include <QApplication>

namespace ferrowin::services {

// The application object of the guarded zone: an exception that escapes a slot or an
// event handler is sent to the crash reporter instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Sends Qt's warnings, critical and fatal messages to the crash reporter (and still
// prints them as Qt would). Debug and info messages are only printed.
void installMessageReporting();

}  // namespace ferrowin::services
