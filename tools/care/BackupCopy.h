#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Copies listed files beside themselves under their backup names.
class BackupCopy {
public:
    // Copies `source` to `target` through a temporary file beside the target and a rename, so
    // an interrupted copy never leaves half a file under a backup name and an older copy of the
    // same name is replaced whole. Only regular files are copied (a pipe would never end).
    // Empty on success, else "<errno> CR LF <description>".
    static QString F_Copy(const QString& source, const QString& target);

    // One backup run at the moment `at`: every listed file that exists is copied; files that
    // are gone are skipped without a word. Returns one line per failed copy: the file and why.
    static QStringList F_Run(const QStringList& files, const QDateTime& at);
};
