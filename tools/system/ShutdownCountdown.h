#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class IClock;

// The timed shutdown: a total in whole minutes, counted by a one-minute tick. The minutes are
// read from the clock rather than from the number of ticks, so a tick that came late (a busy
// program, a machine that slept) does not push the shutdown back.
class ShutdownCountdown {
public:
    struct Tick {
        int remainingMinutes = 0;  // what the caption shows at this tick
        bool shutdownNow = false;  // the total has passed: request the shutdown
    };

    explicit ShutdownCountdown(const IClock& clock) : m_clock(clock) {}

    // The hour choices of the drop-down list, longest first.
    static const QStringList& F_HourChoices();
    // Whole minutes nearest to the hours; nullopt for a text that is not one of the choices.
    static std::optional<int> F_TotalMinutes(const QString& hoursText);
    // The window caption while counting.
    static QString F_Caption(int remainingMinutes);

    void S_Start(int totalMinutes);
    void S_Cancel() { m_running = false; }
    bool running() const { return m_running; }
    int totalMinutes() const { return m_total; }
    int countedMinutes() const { return m_counted; }
    // The one-minute tick. At the k-th minute the caption shows total - (k - 1): the start and
    // the first tick both show the total, and the shutdown comes at minute total + 1. Every tick
    // counts at least one minute; the clock may count more. After the shutdown tick the
    // countdown has ended.
    Tick S_Tick();

private:
    const IClock& m_clock;
    bool m_running = false;
    int m_total = 0;
    int m_counted = 0;
    qint64 m_startMs = 0;
};
