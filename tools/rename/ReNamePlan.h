#pragma once

#include "tools/rename/ReNameItem.h"
#include "tools/rename/ReNameNaming.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A batch worked out before anything is renamed: every file's new name, in the bytes the file
// system and the log will get, and the check that the batch can run whole. The preview column
// shows it; the batch runs only a plan that checked out.
class ReNamePlan {
public:
    struct Step {
        ReNameItem from;
        QString newName;
        QByteArray newRaw;
        QByteArray oldLog;    // the name as logged (code page 932)
        QByteArray newLog;
        bool unchanged() const { return from.raw == newRaw; }
    };

    // `folder` is the current folder, with or without a trailing "/".
    ReNamePlan(const QString& folder, const ReNameNaming::Options& options, const QList<ReNameItem>& items);

    const QList<Step>& steps() const { return m_steps; }
    QString folderText() const { return m_folderText; }   // ends in "/"
    QByteArray folderNative() const { return m_folderNative; }
    QByteArray folderLog() const { return m_folderLog; }
    bool ignoresCase() const { return m_ignoresCase; }

    // Empty when the batch may run; else the Japanese message naming the first file that stops
    // it, and nothing may be renamed: a new name that is no file name ("/", NUL, "." or "..",
    // too long), a name the log cannot hold exactly (characters code page 932 lacks, TAB, line
    // breaks), two files given one name, or a new name that is already taken outside the batch.
    // `existing` holds the folder's entries (their bytes) as the file system has them.
    QString F_Check(const QList<QByteArray>& existing) const;
    // The same, reading the folder itself.
    QString F_Check() const;
    // A new name's fault as a message, empty when it is a usable name.
    static QString F_NameFault(const QString& name);

private:
    QString loggable(const Step& step) const;
    QByteArray key(const QByteArray& raw, const QString& name) const;

    QString m_folderText;
    QByteArray m_folderNative;
    QByteArray m_folderLog;
    QString m_folderFault;
    bool m_ignoresCase = false;
    QList<Step> m_steps;
};
