#pragma once

#include "app/dataModels/date_time_value.h"

#include <QColor>
#include <QString>

namespace ferrowin::memberSubscription {

// Where a subscription stands today, as its card shows it.
struct SubscriptionState {
    QString text;      // "Freezed", "Upcoming", "Expired" or "Active"
    QColor color;      // of the card's boxes, pill and state line
    int dayCount = 0;  // -1 on hold; the whole length for one that has not started; else the days left
    // "-" below 0 days; otherwise the count and "Day Left" (0 or 1) or "Days Left".
    QString badge() const;
};

// On hold wins over the dates; a subscription that starts after today counts its whole
// length (activation to expiry); otherwise the whole days from today to the expiry tell
// expired (below 0) from active. Days are calendar days of each value's own date.
SubscriptionState subscriptionState(bool isFreeze, const DateTimeValue &activation, const DateTimeValue &expiry);

}  // namespace ferrowin::memberSubscription
