#pragma once

#include "platform/IShell.h"

#include <QList>
#include <QUrl>

// A shell for tests: it records what it is asked to start or open and answers as configured.
class RecordingShell final : public IShell {
public:
    struct Call {
        QString what;        // "start", "wait", "open", "properties", "find"
        QString program;     // program, path or address
        QStringList arguments;
    };

    bool succeed = true;          // what start, open and find answer
    int exitCode = 0;             // what runAndWait answers when succeed
    QString association;          // what associatedApplication answers

    const QList<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

    bool startProgram(const QString& program, const QStringList& arguments, QString* error) override;
    int runAndWait(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
    QString associatedApplication(const QString& path) override;
    void showProperties(QObject* owner, const QString& path) override;
    bool showFind(QObject* owner, const QString& folder) override;

private:
    QList<Call> m_calls;
};
