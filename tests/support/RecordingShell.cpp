/*
 * Logs each shell request with its kind and target, then answers from the public fields: succeed
 * for start, open and find, exitCode for runAndWait, and association for the application lookup.
 */
#include "tests/support/RecordingShell.h"

using namespace Qt::StringLiterals;

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments, QString* error)
{
    m_calls.append({u"start"_s, program, arguments});
    // The error text is filled only on failure, and only when the caller passes somewhere to put
    // it.
    if (!succeed && error)
        *error = u"起動できません"_s;
    return succeed;
}

int RecordingShell::runAndWait(const QString& program, const QStringList& arguments)
{
    m_calls.append({u"wait"_s, program, arguments});
    // A failed run reports -1 instead of exitCode.
    return succeed ? exitCode : -1;
}

bool RecordingShell::openUrl(const QUrl& url)
{
    m_calls.append({u"open"_s, url.isLocalFile() ? url.toLocalFile() : url.toString(), {}});
    return succeed;
}

QString RecordingShell::associatedApplication(const QString& path)
{
    m_calls.append({u"association"_s, path, {}});
    return association;
}

void RecordingShell::showProperties(QObject*, const QString& path)
{
    m_calls.append({u"properties"_s, path, {}});
}

bool RecordingShell::showFind(QObject*, const QString& folder)
{
    m_calls.append({u"find"_s, folder, {}});
    return succeed;
}
