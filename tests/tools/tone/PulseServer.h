/*
 * Runs a throwaway pulseaudio process from a private temporary folder, with only a null sink and
 * an anonymous Unix socket loaded. start() launches it, waits until its socket file exists, and
 * only then sets PULSE_SERVER for this process, so it must run before the sound clients that
 * should use it are made. The destructor stops the process and unsets the variable, so the
 * object's lifetime bounds the redirection.
 */
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// A private sound server whose only output is a null sink, so playback runs at its real pace
// without a sound card and without touching anyone's own server. While it runs, this process's
// sound clients connect to it.
class PulseServer {
public:
    PulseServer() = default;
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;
    ~PulseServer()
    {
        // Asks the process to end first, kills it only after five seconds, then waits briefly
        // again so it has exited before the temporary folder is removed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
        qunsetenv("PULSE_SERVER");
    }

    // Empty when the server answers, else why it does not.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("pulseaudio is not installed");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QString socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The runtime, state and home paths all point into the private folder, and an inherited
        // PULSE_SERVER is dropped from the child's environment.
        for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "HOME"})
            env.insert(QString::fromLatin1(name), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                                  QStringLiteral("--log-level=error"),
                                  QStringLiteral("--load=module-null-sink sink_name=hakoniwa_null"),
                                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("pulseaudio did not start: ") + m_process.errorString();
        // A started process may not be listening yet, so this polls for the socket file every 50
        // ms for up to ten seconds and gives up at once if the process has exited.
        const QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(socket)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return QStringLiteral("pulseaudio did not open its socket");
            QThread::msleep(50);
        }
        // Set only once the socket exists, so clients created afterwards connect here.
        qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
        return {};
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};
