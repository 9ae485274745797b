#pragma once

#include "platform/GlobalKey.h"

#include <QList>

class QSocketNotifier;
struct _XDisplay;

// Esc as a key of the whole desktop: while grabbed, Esc pressed in any X11 program comes here
// instead. The grab covers Esc with every combination of the lock keys (Caps, Num, Scroll),
// which X counts as modifiers, so a lit Num Lock does not let Esc slip past. It is taken only
// while it is needed, so Esc keeps working in other programs the rest of the time.
class X11EscGrab final : public GlobalKey {
    Q_OBJECT
public:
    explicit X11EscGrab(QObject* parent = nullptr);
    ~X11EscGrab() override;

    bool available() const { return m_display != nullptr; }
    // False when there is no X display or another program holds Esc; what could be taken is
    // kept either way.
    bool grab() override;
    void release() override;
    bool isGrabbed() const { return m_grabbed; }

private:
    void readEvents();
    QList<unsigned int> lockCombinations() const;
    unsigned int modifierOf(unsigned long keysym) const;

    _XDisplay* m_display = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    int m_escape = 0;  // key code
    bool m_grabbed = false;
};
