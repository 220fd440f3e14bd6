#pragma once

#include <qcoro/qcorotask.h>

namespace ferrowin {

class GlobalController;

// The side menu's speed test: downloads the speed-test file through the server client's
// network access manager, shows the speed in megabits per second with two decimals in
// GlobalController's downloadSpeed and tells the server ("custom/netSpeed"). One at a
// time: a test asked for while one runs does nothing. A failed download keeps "..." and
// is reported.
QCoro::Task<> testDownloadSpeed(GlobalController &global);

}  // namespace ferrowin
