#include "platform/services/day_change.h"

#include "platform/services/timers.h"

#include <QPointer>

#include <algorithm>

namespace ferrowin::services {

DayChange::DayChange(QObject *parent) : QObject(parent), m_today(Timers::now().date())
{
    waitForNextDay();
}

void DayChange::waitForNextDay()
{
    const QDateTime now = Timers::now();
    const QDateTime midnight = now.date().addDays(1).startOfDay();
    const auto wait = std::clamp<std::chrono::milliseconds>(std::chrono::milliseconds(now.msecsTo(midnight)),
                                                            std::chrono::milliseconds(1), kLongestWait);
    Timers::singleShot(wait, this, [this] {
        // A wait can end on the old day (the clock was set back, or it was cut short by
        // the longest wait): it simply waits again.
        const QDate today = Timers::now().date();
        if (today != m_today) {
            m_today = today;
            const QPointer<DayChange> alive(this);
            emit dayChanged(today);
            if (!alive)
                return;
        }
        waitForNextDay();
    });
}

}  // namespace ferrowin::services
