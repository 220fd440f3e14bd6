/*
 * Routes every delay of the program through whichever TimerSource the registry holds: the real
 * one, made on first use, or a VirtualClock that a test has put in place. Timers and the coroutine
 * awaiter look up the source each time they schedule, so a clock made later takes over only the
 * delays made after it. VirtualClock keeps its waiting delays in a vector tagged with a due time
 * and a sequence number. It runs them only when it is moved on, either by the test or by
 * auto-advance, which takes one step per event-loop turn.
 */
#include "platform/services/timers.h"

#include "platform/services/seam.h"

#include <QTimer>

#include <algorithm>
#include <coroutine>

namespace ferrowin::services {
namespace {

// Suspends the awaiting coroutine until the timer source calls back.
class DelayAwaiter {
public:
    explicit DelayAwaiter(std::chrono::milliseconds wait) : m_wait(wait) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // The source is looked up at suspension, so a delay awaited while a VirtualClock lives
        // waits on that clock. A null context means the resume is not tied to any object.
        timerSource().schedule(m_wait, nullptr, [awaiting] { awaiting.resume(); });
    }
    void await_resume() const noexcept {}

private:
    std::chrono::milliseconds m_wait;
};

}  // namespace

QCoro::Task<> Timers::delay(std::chrono::milliseconds wait)
{
    co_await DelayAwaiter(wait);
}

void Timers::singleShot(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action)
{
    timerSource().schedule(wait, context, std::move(action));
}

QDateTime Timers::now()
{
    return timerSource().now();
}

TimerSource &timerSource()
{
    return registeredOr<TimerSource, RealTimerSource>();
}

void RealTimerSource::schedule(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action)
{
    // Without a context the timer belongs to the source, which lives for the run.
    QTimer::singleShot(wait, context ? context : this, std::move(action));
}

QDateTime RealTimerSource::now() const
{
    return QDateTime::currentDateTime();
}

VirtualClock::VirtualClock(QObject *parent) : QObject(parent)
{
    auto &registry = state::Registry::instance();
    m_previous = registry.find<TimerSource>();
    // A previous source that is not a QObject gives null here and is never put back.
    m_previousObject = dynamic_cast<QObject *>(m_previous);
    registry.put<TimerSource>(this);
}

VirtualClock::~VirtualClock()
{
    auto &registry = state::Registry::instance();
    registry.remove<TimerSource>(this);
    // The previous source comes back only if its object still exists and no other source is
    // registered at this point.
    if (m_previousObject && !registry.has<TimerSource>())
        registry.put<TimerSource>(m_previous);
}

void VirtualClock::schedule(std::chrono::milliseconds wait, const QObject *context, std::function<void()> action)
{
    // A negative wait is clamped to zero, so nothing falls due before now. The sequence breaks
    // ties between equal due times, and hasContext tells a destroyed context apart from none
    // given.
    m_pending.push_back({m_now + std::max(wait, std::chrono::milliseconds(0)), m_sequence++, context,
                         context != nullptr, std::move(action)});
    if (m_autoAdvance)
        scheduleAutoStep();
}

QDateTime VirtualClock::now() const
{
    // Say setNow runs when elapsed is 5000 ms and the clock then advances 3000 ms. now() then
    // gives that local time plus 3000 ms.
    return m_localNow.addMSecs((m_now - m_localSetAt).count());
}

void VirtualClock::setNow(const QDateTime &localNow)
{
    m_localNow = localNow;
    m_localSetAt = m_now;
}

void VirtualClock::advance(std::chrono::milliseconds step)
{
    const auto until = m_now + step;
    // Each action runs with m_now at its own due time. For example, advance(120 s) from 0 with a
    // delay due at 30 s runs it at elapsed 30 s; the clock then ends at 120 s.
    runDueUpTo(until);
    m_now = until;
}

bool VirtualClock::advanceToNext()
{
    if (m_pending.empty())
        return false;
    const auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                       [](const Pending &a, const Pending &b) { return a.due < b.due; });
    // Only the earliest due time is reached, and every delay tied at that time runs.
    runDueUpTo(next->due);
    return true;
}

void VirtualClock::setAutoAdvance(bool on)
{
    m_autoAdvance = on;
    if (on && !m_pending.empty())
        scheduleAutoStep();
}

void VirtualClock::runDueUpTo(std::chrono::milliseconds until)
{
    const auto earlier = [](const Pending &a, const Pending &b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    };
    // An action may schedule or run further delays, so the earliest one is looked up
    // afresh every time.
    for (;;) {
        auto next = std::min_element(m_pending.begin(), m_pending.end(), earlier);
        if (next == m_pending.end() || next->due > until)
            return;
        Pending due = std::move(*next);
        m_pending.erase(next);
        // The max keeps the clock from ever moving backwards.
        m_now = std::max(m_now, due.due);
        // An action whose context was given and has since been destroyed is dropped without
        // running.
        if (!due.hasContext || due.context)
            due.action();
    }
}

void VirtualClock::scheduleAutoStep()
{
    // The flag keeps at most one auto-step queued at any time.
    if (m_autoStepQueued)
        return;
    m_autoStepQueued = true;
    // One due time per turn of the event loop, so the program's other events (and a
    // test's QTRY_ checks) get their turn between the steps.
    QTimer::singleShot(0, this, [this] {
        m_autoStepQueued = false;
        if (!m_autoAdvance)
            return;
        advanceToNext();
        if (!m_pending.empty())
            scheduleAutoStep();
    });
}

}  // namespace ferrowin::services
