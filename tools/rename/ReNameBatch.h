#pragma once

#include "tools/rename/ReNameLog.h"
#include "tools/rename/ReNamePlan.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Runs a checked plan and undoes a logged batch. Renames never replace a file (SafeRename).
//
// A batch may give a file a name another file of the batch still holds (photo01 -> photo02 while
// photo02 -> photo03 waits): each file goes as soon as its new name is free, and files that wait
// on one another in a ring move one of them aside through a temporary name first. A change of
// letter case on a file system that ignores case goes through a temporary name as well. Every
// step is logged the moment it has happened, so an undo retraces the steps backwards exactly.
class ReNameBatch {
public:
    // Renames `from` to `to`, both relative to the folder handle (SafeRename::F_RenameAt).
    using RenameOp = std::function<QString(int folderFd, const QByteArray& from, const QByteArray& to)>;

    struct Result {
        qsizetype renamed = 0;   // renames done (temporary steps included)
        bool ran = false;        // the batch header was written: something may have changed
        QString error;           // empty on success; else the message to show
    };

    // The rename call is SafeRename::F_RenameAt; tests hand in one that fails on cue.
    explicit ReNameBatch(RenameOp rename = {});

    Result F_Run(const ReNamePlan& plan, ReNameLog& log, int batchNo);
    // Renames each pair back from its new path to its old one, last pair first.
    Result F_Undo(const QList<ReNameLog::Pair>& pairs);

private:
    QString step(const ReNamePlan& plan, ReNameLog& log, const QByteArray& fromRaw, const QByteArray& fromLog,
                 const QByteArray& toRaw, const QByteArray& toLog, qsizetype& renamed);
    Result run(const ReNamePlan& plan, ReNameLog& log, int batchNo);
    QByteArray freeTempName(const QByteArray& folderNative);

    RenameOp m_rename;
    int m_folderFd = -1;
    unsigned m_tempSerial = 0;
};
