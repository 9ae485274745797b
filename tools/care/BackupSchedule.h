#pragma once

#include <QString>
#include <functional>
#include <optional>

// When the next backup is due. Time is read from a monotonic clock (milliseconds), so neither
// midnight nor a change of the system clock shortens or stretches an interval.
class BackupSchedule {
public:
    using Clock = std::function<qint64()>;

    // The default clock is the process's monotonic one; tests hand in their own.
    explicit BackupSchedule(Clock clock = {});

    // Whole minutes typed in the interval box as seconds; nullopt when the text holds no
    // number above zero. A fraction is allowed ("0.5" is 30 seconds), rounded to a second.
    static std::optional<int> F_IntervalSeconds(const QString& minutesText);

    void S_Start(int intervalSeconds);
    void S_Stop() { m_running = false; }
    bool running() const { return m_running; }
    int intervalSeconds() const { return m_intervalSeconds; }
    // Counting starts again from now: called when a run has ended.
    void S_MarkDone();
    // Running and at least the interval has passed since the last run ended.
    bool F_Due() const;

private:
    Clock m_clock;
    bool m_running = false;
    int m_intervalSeconds = 0;
    qint64 m_lastMs = 0;
};
