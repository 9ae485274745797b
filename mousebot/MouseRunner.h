#pragma once

#include "mousebot/MouseStep.h"

#include <QList>
#include <QObject>

class IMouseInput;
class RunTicker;

// Replays a step table: on every tick the counter grows, and once it reaches the current step's
// wait the step fires and the counter starts again, so each step fires its wait after the one
// before (the first one its wait after the start, and the first one of a later pass its wait
// after the last one of the pass before).
class MouseRunner final : public QObject {
    Q_OBJECT
public:
    MouseRunner(RunTicker& ticker, IMouseInput& input, QObject* parent = nullptr);

    // Starts a run of `passes` passes (below 1 counts as 1) over the steps; an empty table
    // starts nothing.
    void start(const QList<MouseStep>& steps, int passes);
    // Puts the run back to its first step and first pass on a new table; the ticker keeps
    // going or standing as it was.
    void reset(const QList<MouseStep>& steps);
    void pause();
    void resume();
    void stop();

    bool isRunning() const { return m_running; }  // started and not over, paused or not
    bool isPaused() const;
    int stepIndex() const { return m_stepIndex; }
    int pass() const { return m_pass; }
    int passes() const { return m_passes; }

    // The mouse events of a step, after the pointer is put at its place.
    static void S_Perform(IMouseInput& input, const MouseStep& step);

Q_SIGNALS:
    // The passes still to go after the one that begins (passes - pass).
    void passStarted(int remaining);
    // The last pass is over; the ticker has stopped.
    void finished();

private:
    void onTick();

    RunTicker& m_ticker;
    IMouseInput& m_input;
    QList<MouseStep> m_steps;
    int m_stepIndex = 0;
    int m_pass = 1;
    int m_passes = 1;
    int m_ticks = 0;
    bool m_running = false;
};
