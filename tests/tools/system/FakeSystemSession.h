#pragma once

#include "platform/ISystemSession.h"

#include <QHash>
#include <QList>

// A session for tests: it records every request and helper run and answers as configured, so
// nothing reaches the login manager or the desktop.
class FakeSystemSession final : public ISystemSession {
public:
    struct Run {
        QString program;
        QStringList arguments;
    };

    QStringList desktops;
    QStringList folders;
    bool powerSucceeds = true;
    QString powerError;
    // Answers by program name; a program without one exits 0 with no output.
    QHash<QString, RunResult> answers;
    QList<Power> powerRequests;
    QList<Run> runs;

    bool requestPower(Power power, QString* error) override
    {
        powerRequests.append(power);
        if (!powerSucceeds && error)
            *error = powerError;
        return powerSucceeds;
    }
    QStringList currentDesktops() const override { return desktops; }
    QStringList applicationFolders() const override { return folders; }
    RunResult run(const QString& program, const QStringList& arguments) override
    {
        runs.append({program, arguments});
        return answers.value(program, RunResult{true, 0, {}, {}});
    }
};
