#pragma once

#include "mousebot/RunTicker.h"

#include <QTimer>

// The ticker of a real run.
class TimerTicker final : public RunTicker {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;
    explicit TimerTicker(QObject* parent = nullptr);
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
