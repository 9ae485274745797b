#pragma once

#include "mousebot/RunTicker.h"
#include "platform/IMouseInput.h"

#include <QStringList>

// A ticker that ticks only when told to, and only while it is active, as a stopped timer would.
class ManualTicker final : public RunTicker {
public:
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void fire(int times = 1)
    {
        for (int i = 0; i < times && m_active; ++i)
            Q_EMIT tick();
    }

private:
    bool m_active = false;
};

// Input that writes down what it was asked to send: "move 1,2", "L down", "R up" ...
class RecordingInput final : public IMouseInput {
public:
    QStringList events;
    bool present = true;
    QPoint pointer{12, 34};

    bool available() const override { return present; }
    std::optional<QPoint> position() const override
    {
        return present ? std::optional<QPoint>(pointer) : std::nullopt;
    }
    void moveTo(int x, int y) override { events.append(QStringLiteral("move %1,%2").arg(x).arg(y)); }
    void button(Button b, bool down) override
    {
        const char* name = b == Button::Left ? "L" : b == Button::Right ? "R" : "M";
        events.append(QString::fromLatin1(name) + (down ? QStringLiteral(" down") : QStringLiteral(" up")));
    }
};

#include "platform/GlobalKey.h"

// A pause key that the test presses; it can be set to be taken by another program.
class FakeKey final : public GlobalKey {
public:
    bool taken = false;
    bool grabbed = false;
    bool grab() override
    {
        grabbed = !taken;
        return !taken;
    }
    void release() override { grabbed = false; }
    void press() { Q_EMIT pressed(); }
};
