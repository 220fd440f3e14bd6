/*
 * Runs animations as chains of single-shot timers. FrameTicker emits its total elapsed time every
 * interval until stopped; Tween passes apply a value moving linearly between two numbers over its
 * duration, then emits finished. Start, run and stop each raise a generation counter, so a pending
 * timer from an older chain does nothing.
 */
#include "platform/ui/animation_clock.h"

#include "platform/services/timers.h"

#include <algorithm>

namespace ferrowin::ui {

FrameTicker::FrameTicker(std::chrono::milliseconds interval, QObject *parent) : QObject(parent), m_interval(interval) {}

void FrameTicker::start()
{
    ++m_generation;
    m_running = true;
    m_elapsed = std::chrono::milliseconds{0};
    scheduleNext();
}

void FrameTicker::stop()
{
    ++m_generation;
    m_running = false;
}

void FrameTicker::scheduleNext()
{
    const std::uint64_t generation = m_generation;
    services::Timers::singleShot(m_interval, this, [this, generation] {
        if (generation != m_generation)
            return;
        m_elapsed += m_interval;
        emit ticked(m_elapsed);
        // A ticked slot may have stopped or restarted the ticker; rescheduling then would run two
        // chains.
        if (generation == m_generation)
            scheduleNext();
    });
}

Tween::Tween(std::chrono::milliseconds duration, QObject *parent) : QObject(parent), m_duration(duration) {}

void Tween::run(double from, double to, std::function<void(double)> apply)
{
    ++m_generation;
    m_running = true;
    m_elapsed = std::chrono::milliseconds{0};
    m_from = from;
    m_to = to;
    m_apply = std::move(apply);
    m_apply(from);
    scheduleStep();
}

void Tween::stop()
{
    ++m_generation;
    m_running = false;
}

void Tween::scheduleStep()
{
    const std::uint64_t generation = m_generation;
    // The last step is cut to end on the duration: 90 of 100 ms elapsed leaves at most 10 ms.
    const auto step = std::min(FrameTicker::kFrame, m_duration - m_elapsed);
    services::Timers::singleShot(step, this, [this, generation, step] {
        if (generation != m_generation)
            return;
        m_elapsed += step;
        const bool done = m_elapsed >= m_duration;
        if (done)
            m_running = false;
        // From 0 to 10, 40 of 100 ms elapsed applies 4.
        m_apply(done ? m_to : m_from + (m_to - m_from) * double(m_elapsed.count()) / double(m_duration.count()));
        if (done)
            emit finished();
        else if (generation == m_generation)
            scheduleStep();
    });
}

}  // namespace ferrowin::ui
