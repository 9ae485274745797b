#pragma once

#include <QObject>

// What drives a run: a tick every 100 ms while it is active. Tests drive runs with ticks of
// their own instead of waiting for a timer.
class RunTicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void tick();
};
