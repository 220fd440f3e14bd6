/*
 * Turns a subscription's hold flag and its two dates into the label, colour and day count its card
 * shows, and turns that count into the days-left badge text.
 */
#include "app/modules/memberSubscription/controllers/subscription_state.h"

#include "app/lockedFiles/values/date_time_handler.h"

namespace ferrowin::memberSubscription {

QString SubscriptionState::badge() const
{
    // Only the hold state sets -1, but an expired subscription's negative count also lands here,
    // so both show "-".
    if (dayCount < 0)
        return QStringLiteral("-");
    // For example, 0 gives "0 Day Left", 1 gives "1 Day Left" and 5 gives "5 Days Left".
    return QString::number(dayCount) + (dayCount <= 1 ? QStringLiteral(" Day") : QStringLiteral(" Days"))
           + QStringLiteral(" Left");
}

SubscriptionState subscriptionState(bool isFreeze, const DateTimeValue &activation, const DateTimeValue &expiry)
{
    static const QColor black(0x00, 0x00, 0x00);
    static const QColor orange(0xFF, 0x98, 0x00);
    static const QColor red(0xF4, 0x43, 0x36);
    static const QColor blue(0x21, 0x96, 0xF3);
    // The hold check runs before any date check, so a frozen subscription reads "Freezed" whatever
    // its dates are.
    if (isFreeze)
        return {QStringLiteral("Freezed"), black, -1};
    // A start still ahead counts from activation to expiry, not from today.
    if (myCheckOnlyDateAfter(activation))
        return {QStringLiteral("Upcoming"), orange, daysBetween(activation, expiry)};
    const int left = daysBetween(currentDateTime(), expiry);
    // An expiry of today gives 0, which is still Active; only a past expiry goes below 0.
    if (left < 0)
        return {QStringLiteral("Expired"), red, left};
    return {QStringLiteral("Active"), blue, left};
}

}  // namespace ferrowin::memberSubscription
