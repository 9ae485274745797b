#pragma once

#include <QObject>

class QWidget;

// For the start-up benchmark: when HAKONIWA_FIRST_PAINT_PROBE is set, the program prints the
// moment its main window is first painted and its resident memory, then quits.
class FirstPaintProbe : public QObject {
    Q_OBJECT
public:
    static void installFromEnvironment(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool m_done = false;
};
