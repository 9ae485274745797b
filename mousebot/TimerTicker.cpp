#include "mousebot/TimerTicker.h"

TimerTicker::TimerTicker(QObject* parent)
    : RunTicker(parent)
{
    m_timer.setInterval(kIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RunTicker::tick);
}
