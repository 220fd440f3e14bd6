#pragma once

#include <QDate>
#include <QObject>

#include <chrono>

namespace ferrowin::services {

// Tells when a new local day begins while the program runs (a front desk leaves it open
// overnight). It waits through the timer facility, so a test clock drives it; it stops
// when it is destroyed.
class DayChange : public QObject {
    Q_OBJECT
public:
    // A timer counts the time the machine runs, not the time it sleeps: a wait longer
    // than this could end hours after a midnight that passed while it slept.
    static constexpr std::chrono::hours kLongestWait{1};

    explicit DayChange(QObject *parent = nullptr);

signals:
    // The local date is now today, one or more days after the one before.
    void dayChanged(const QDate &today);

private:
    void waitForNextDay();

    QDate m_today;
};

}  // namespace ferrowin::services
