#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The running session's own facilities: the login manager's power requests, the desktop's
// name, the folders of installed launchers and short helper programs whose output counts.
// Tests hand in a double, so nothing they do reaches the machine.
class ISystemSession {
public:
    enum class Power { Reboot, PowerOff };

    struct RunResult {
        bool started = false;
        int exitCode = -1;
        QByteArray output;       // standard output
        QString errorText;       // why it did not start or run to the end, or its first error line
    };

    virtual ~ISystemSession() = default;

    // Asks the login manager to restart or power off, letting it ask for authorisation. False
    // with `error` set when it refused or could not be reached.
    virtual bool requestPower(Power power, QString* error) = 0;
    // The names in XDG_CURRENT_DESKTOP, in order ("ubuntu", "GNOME").
    virtual QStringList currentDesktops() const = 0;
    // The applications folders of XDG_DATA_HOME and XDG_DATA_DIRS, the user's first.
    virtual QStringList applicationFolders() const = 0;
    // Runs a program with an argument list and waits for it, a few seconds at most.
    virtual RunResult run(const QString& program, const QStringList& arguments) = 0;
};
