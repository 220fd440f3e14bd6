// Loaded into the real program (LD_PRELOAD) by the end-to-end test: it plays the user
// who passes the introduction and signs in at the demo club, through the screens'
// widgets only, and ends the program once the shell is on screen. It prints one
// "E2E RESULT:" line; the exit code is 0 when the shell was reached.

#include "driver_support.h"

namespace {

class Driver : public e2e::SignInDriver {
protected:
    void afterShell() override { e2e::finish(0, "shell shown"); }
};

void startDriver()
{
    new Driver;  // lives until the program ends
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
