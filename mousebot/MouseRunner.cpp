#include "mousebot/MouseRunner.h"

#include "mousebot/RunTicker.h"
#include "platform/IMouseInput.h"

#include <algorithm>
#include <utility>

namespace {

using Button = IMouseInput::Button;

struct KindEvents {
    Button button;
    bool down;  // sends a press
    bool up;    // sends a release
    int times;
};

std::optional<KindEvents> eventsOf(int kind)
{
    switch (kind) {
    case 0: return KindEvents{Button::Left, true, true, 1};
    case 1: return KindEvents{Button::Left, true, false, 1};
    case 2: return KindEvents{Button::Left, false, true, 1};
    case 3: return KindEvents{Button::Right, true, true, 1};
    case 4: return KindEvents{Button::Right, true, false, 1};
    case 5: return KindEvents{Button::Right, false, true, 1};
    case 6: return KindEvents{Button::Middle, true, true, 1};
    case 7: return KindEvents{Button::Middle, true, false, 1};
    case 8: return KindEvents{Button::Middle, false, true, 1};
    case 10: return KindEvents{Button::Left, true, true, 2};
    default: return std::nullopt;  // 9 only moves
    }
}

} // namespace

MouseRunner::MouseRunner(RunTicker& ticker, IMouseInput& input, QObject* parent)
    : QObject(parent), m_ticker(ticker), m_input(input)
{
    connect(&m_ticker, &RunTicker::tick, this, &MouseRunner::onTick);
}

void MouseRunner::start(const QList<MouseStep>& steps, int passes)
{
    if (steps.isEmpty())
        return;
    reset(steps);
    m_passes = std::max(1, passes);
    m_running = true;
    m_ticker.start();
}

void MouseRunner::reset(const QList<MouseStep>& steps)
{
    if (steps.isEmpty())
        return;
    m_steps = steps;
    m_stepIndex = 0;
    m_pass = 1;
    m_ticks = 0;
}

void MouseRunner::pause()
{
    m_ticker.stop();
}

void MouseRunner::resume()
{
    if (m_running)
        m_ticker.start();
}

void MouseRunner::stop()
{
    m_ticker.stop();
    m_running = false;
}

bool MouseRunner::isPaused() const
{
    return m_running && !m_ticker.isActive();
}

void MouseRunner::S_Perform(IMouseInput& input, const MouseStep& step)
{
    input.moveTo(step.x, step.y);
    const auto events = eventsOf(step.kind);
    if (!events)
        return;
    for (int i = 0; i < events->times; ++i) {
        if (events->down)
            input.button(events->button, true);
        if (events->up)
            input.button(events->button, false);
    }
}

void MouseRunner::onTick()
{
    if (!m_running)
        return;
    ++m_ticks;
    const MouseStep& step = m_steps[m_stepIndex];
    if (m_ticks < step.wait)
        return;
    S_Perform(m_input, step);
    m_ticks = 0;
    ++m_stepIndex;
    if (m_stepIndex < m_steps.size())
        return;
    m_stepIndex = 0;
    ++m_pass;
    if (m_pass > m_passes) {
        stop();
        Q_EMIT finished();
        return;
    }
    Q_EMIT passStarted(m_passes - m_pass);
}
