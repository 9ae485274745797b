/*
 * Measures start-up. installFromEnvironment attaches an event filter to the window only when the
 * environment variable is set. On the window's first paint, the filter posts a zero-delay callback
 * that prints the clock and the resident memory from /proc/self/status, then quits.
 */
#include "platform/FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

void FirstPaintProbe::installFromEnvironment(QWidget* window)
{
    if (!qEnvironmentVariableIsSet("HAKONIWA_FIRST_PAINT_PROBE"))
        return;
    // The probe is a child of the window, so the window deletes it.
    window->installEventFilter(new FirstPaintProbe(window));
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    // m_done ensures that only the first paint is timed.
    if (event->type() == QEvent::Paint && !m_done) {
        m_done = true;
        // Printed after the paint has run, so the time covers the whole first frame.
        QTimer::singleShot(0, this, [] {
            timespec now {};
            ::clock_gettime(CLOCK_REALTIME, &now);
            QFile status(QStringLiteral("/proc/self/status"));
            QByteArray rss = "0";
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray& line : status.readAll().split('\n'))
                    if (line.startsWith("VmRSS:"))
                        rss = line.mid(6).trimmed().split(' ').value(0);
            std::printf("first-paint %lld.%09ld rss-kb %s\n", static_cast<long long>(now.tv_sec), now.tv_nsec,
                        rss.constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    // The event is never consumed; painting goes on as usual.
    return QObject::eventFilter(watched, event);
}
