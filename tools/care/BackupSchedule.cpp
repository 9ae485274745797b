/*
 * Converts the typed interval into seconds and decides from a millisecond clock when a run is due.
 * S_Start arms the schedule, S_MarkDone restarts the count after each run, and callers poll F_Due.
 */
#include "tools/care/BackupSchedule.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

BackupSchedule::BackupSchedule(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock) {
        // The lambda shares ownership of the timer, which keeps it alive for as long as the clock
        // is held.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

std::optional<int> BackupSchedule::F_IntervalSeconds(const QString& minutesText)
{
    // The leading number of the text, as the box may still hold what was typed around it.
    static const QRegularExpression number(u"^\\s*(\\d+(?:\\.\\d*)?|\\.\\d+)"_s);
    const QRegularExpressionMatch match = number.match(minutesText);
    if (!match.hasMatch())
        return std::nullopt;
    const double minutes = match.captured(1).toDouble();
    // This rejects zero. The upper bound keeps the later int conversion from overflowing.
    if (!(minutes > 0) || minutes * 60 > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    // Rounding can still give zero: 0.001 minutes is 0.06 seconds, which rounds to 0 and is
    // refused below.
    const int seconds = int(std::lround(minutes * 60));
    if (seconds <= 0)
        return std::nullopt;
    return seconds;
}

void BackupSchedule::S_Start(int intervalSeconds)
{
    m_intervalSeconds = intervalSeconds;
    m_running = true;
}

void BackupSchedule::S_MarkDone()
{
    m_lastMs = m_clock();
}

bool BackupSchedule::F_Due() const
{
    // The interval is widened to qint64 before multiplying. m_lastMs starts at 0, so a check is
    // due once the clock itself passes the interval.
    return m_running && m_clock() - m_lastMs >= qint64(m_intervalSeconds) * 1000;
}
