#pragma once

#include <QObject>

// A key of the whole desktop: while grabbed, its presses come here from whatever program is in
// front.
class GlobalKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the key could not be taken (no display, or another program holds it).
    virtual bool grab() = 0;
    virtual void release() = 0;

Q_SIGNALS:
    void pressed();
};
