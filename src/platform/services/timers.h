#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace ferrowin::services {

// Where the program's delays wait: real time, or a test clock that a test moves on
// itself, so that a 120-second wait takes no time in a test.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    // Runs action once, wait from now, unless context was destroyed meanwhile
    // (a null context never stops it).
    virtual void schedule(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action) = 0;
    // The local date and time the delays go by, so that what depends on the day (today's
    // date, midnight) moves with a test clock as the delays do.
    virtual QDateTime now() const = 0;
};

// Every delay of the program goes through these two.
class Timers {
public:
    // Resumes the awaiting coroutine after wait. The coroutine checks its lifeline
    // afterwards, as after any co_await.
    static QCoro::Task<> delay(std::chrono::milliseconds wait);
    // Runs action once after wait unless context is gone by then; destroying the
    // context is the way to cancel.
    static void singleShot(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action);
    // The local date and time now, as the registered source tells it.
    static QDateTime now();
};

// The registered source (a test clock while one lives), otherwise real time.
TimerSource &timerSource();

class RealTimerSource : public QObject, public TimerSource {
    Q_OBJECT
public:
    using QObject::QObject;
    void schedule(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action) override;
    QDateTime now() const override;
};

// A test clock: while it lives, every delay waits on it instead of real time. Time
// moves only through advance(), or, with auto-advance on, straight to the next due
// delay whenever the event loop gets to it (for tests that wait with QTRY_*).
// Delays still waiting when the clock is destroyed never run. Its local date and time
// start at the system's when it is made and move on only with the clock.
class VirtualClock : public QObject, public TimerSource {
    Q_OBJECT
public:
    explicit VirtualClock(QObject *parent = nullptr);
    ~VirtualClock() override;

    void schedule(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action) override;
    QDateTime now() const override;
    // The local date and time at the clock's present instant (a test that crosses
    // midnight starts shortly before one); later instants follow from it.
    void setNow(const QDateTime &localNow);

    // Moves the clock on by step, running every delay that falls due on the way, in
    // the order of their due times (ties in the order they were made), each with the
    // clock standing at its due time. Delays made by those actions run too when they
    // fall due within the step.
    void advance(std::chrono::milliseconds step);
    // Moves the clock to the earliest waiting delay and runs everything due then;
    // false when nothing waits.
    bool advanceToNext();
    void setAutoAdvance(bool on);

    std::chrono::milliseconds elapsed() const { return m_now; }
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Pending {
        std::chrono::milliseconds due;
        std::uint64_t sequence;
        QPointer<const QObject> context;
        bool hasContext;
        std::function<void()> action;
    };

    void runDueUpTo(std::chrono::milliseconds until);
    void scheduleAutoStep();

    // The source in use before this clock, back in place when the clock goes.
    TimerSource *m_previous = nullptr;
    QPointer<QObject> m_previousObject;
    std::chrono::milliseconds m_now{0};
    // The local date and time at the instant m_localSetAt.
    QDateTime m_localNow = QDateTime::currentDateTime();
    std::chrono::milliseconds m_localSetAt{0};
    std::uint64_t m_sequence = 0;
    std::vector<Pending> m_pending;
    bool m_autoAdvance = false;
    bool m_autoStepQueued = false;
};

}  // namespace ferrowin::services
