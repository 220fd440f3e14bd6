#pragma once

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin {

class GlobalController;

// Writes the display-preference defaults where a key holds nothing.
void setupDefaultStyleStorage();

// A filter drawer's date-range choice, as "y-MM-dd" ends into the application state's
// fromDate and toDate. false, changing nothing, for a cleared choice (an end that is no
// date).
bool takeFilterDateRange(GlobalController &global, QDate first, QDate last);

// Marks a member in-active (useStatus true) or interested again (false). Marking reloads
// the expired and in-active list when its screen is open.
QCoro::Task<> markNotInterested(QString memberId, bool useStatus = true);

}  // namespace ferrowin
