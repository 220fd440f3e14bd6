#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin {

// Writes the display-preference defaults where a key holds nothing.
void setupDefaultStyleStorage();

// Marks a member in-active (useStatus true) or interested again (false). Marking reloads
// the expired and in-active list when its screen is open.
QCoro::Task<> markNotInterested(QString memberId, bool useStatus = true);

}  // namespace ferrowin
