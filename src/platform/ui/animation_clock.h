#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>

namespace ferrowin::ui {

// Ticks at a steady interval while it runs. Ticks go through the program's timer
// facility, so a test clock drives every animation without real waiting.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit FrameTicker(std::chrono::milliseconds interval = kFrame, QObject *parent = nullptr);

    void start();
    void stop();
    bool isRunning() const { return m_running; }
    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }

signals:
    // The time since start() at this tick.
    void ticked(std::chrono::milliseconds elapsed);

private:
    void scheduleNext();

    std::chrono::milliseconds m_interval;
    std::chrono::milliseconds m_elapsed{0};
    // A tick already scheduled when the ticker was stopped or restarted is stale.
    std::uint64_t m_generation = 0;
    bool m_running = false;
};

// Moves a value from one number to another in steps of a frame over a fixed duration.
// Running it again stops the previous run first; the last step lands on the target
// exactly when the duration is over.
class Tween : public QObject {
    Q_OBJECT
public:
    explicit Tween(std::chrono::milliseconds duration, QObject *parent = nullptr);

    void run(double from, double to, std::function<void(double)> apply);
    void stop();
    bool isRunning() const { return m_running; }
    std::chrono::milliseconds duration() const { return m_duration; }

signals:
    void finished();

private:
    void scheduleStep();

    std::chrono::milliseconds m_duration;
    std::chrono::milliseconds m_elapsed{0};
    std::uint64_t m_generation = 0;
    bool m_running = false;
    double m_from = 0, m_to = 0;
    std::function<void(double)> m_apply;
};

}  // namespace ferrowin::ui
