/*
 * Provides the hour choices, turns one into minutes and counts those minutes against an injected
 * clock. S_Start records the total and the start time. Each S_Tick works out the elapsed minutes
 * from the clock and never lets the count go backwards, so the caption and the shutdown decision
 * follow real time rather than the number of timer firings.
 */
#include "tools/system/ShutdownCountdown.h"

#include "platform/IClock.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kMinuteMs = 60 * 1000;
}  // namespace

const QStringList& ShutdownCountdown::F_HourChoices()
{
    static const QStringList choices = {u"9.5"_s, u"9"_s, u"8.5"_s, u"8"_s, u"7.5"_s, u"7"_s, u"6.5"_s,
                                        u"6"_s,   u"5.5"_s, u"5"_s, u"4.5"_s, u"4"_s, u"3.5"_s, u"3"_s,
                                        u"2.5"_s, u"2"_s, u"1.5"_s, u"1"_s, u"0.5"_s};
    return choices;
}

std::optional<int> ShutdownCountdown::F_TotalMinutes(const QString& hoursText)
{
    if (!F_HourChoices().contains(hoursText))
        return std::nullopt;
    // lround keeps the result whole despite the binary fractions: "2.5" gives 150 and "0.5" gives
    // 30.
    return int(std::lround(60.0 * hoursText.toDouble()));
}

QString ShutdownCountdown::F_Caption(int remainingMinutes)
{
    return u"システム [シャットダウン残り時間%1分]"_s.arg(remainingMinutes);
}

void ShutdownCountdown::S_Start(int totalMinutes)
{
    m_total = totalMinutes;
    m_counted = 0;
    m_startMs = m_clock.now().toMSecsSinceEpoch();
    m_running = true;
}

ShutdownCountdown::Tick ShutdownCountdown::S_Tick()
{
    if (!m_running)
        return {};
    // A timer may fire a little early or late: the nearest whole minute is the tick's number.
    const qint64 elapsed = m_clock.now().toMSecsSinceEpoch() - m_startMs;
    // Rounding to the nearest minute: 59.6 s elapsed gives (59600 + 30000) / 60000 = 1.
    const qint64 minute = (elapsed + kMinuteMs / 2) / kMinuteMs;
    // A clock set back never counts minutes a second time.
    m_counted = int(std::max<qint64>(m_counted, std::min<qint64>(minute - 1, m_total)));
    Tick tick{m_total - m_counted, m_counted >= m_total};
    if (tick.shutdownNow)
        m_running = false;
    else
        ++m_counted;
    return tick;
}
