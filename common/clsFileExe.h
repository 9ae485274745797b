#pragma once

#include <QString>
#include <QStringList>

class IPrompt;
class IShell;
class QObject;

// Opening files with their programs, the Trash, copying, launchers (shortcuts), the browser
// and the properties window. Holds nothing between calls but the platform services.
//
// Result numbers of F_FileDelete, F_FileCopy and the launcher errors are errno values:
// 0 done, ECANCELED when the user declined, otherwise the reason of the first failure.
class clsFileExe {
public:
    clsFileExe(IPrompt& prompt, IShell& shell);

    // Opens a document with its program, starts a program, opens a folder, starts a
    // launcher; empty on success, else a text of the shell failure table.
    QString F_ExecuteFileRelation(const QString& strPath) const;
    // Opens an http, https or mailto address; empty on success, else why not.
    QString F_OpenBrowser(QObject* owner, const QString& strAddress) const;
    // Asks once for all the paths, then moves them to the Trash (or removes them for good
    // with `blnPermanent`, after a stronger question); the result number as text.
    QString F_FileDelete(QObject* owner, const QStringList& paths, bool blnPermanent) const;
    // Copies files and folders into the destination folder, asking before each overwrite.
    int F_FileCopy(QObject* owner, const QStringList& sources, const QString& strDestination) const;
    // The target of a launcher; empty on failure, which `blnShowError` also shows.
    QString F_GetPathFromLNK(const QString& strPath, bool blnShowError) const;
    // Writes a launcher at `strLinkPath` (a ".desktop" name); empty or "number CR LF reason".
    QString F_CreateLNK(const QString& strTarget, const QString& strLinkPath) const;
    // The program that opens the document by default; empty when there is none.
    QString F_GetPathWithRelation(const QString& strDocument) const;
    // Runs a program and waits for it to end; always 0.
    int F_ShellWaitProcess(const QString& strProgram, const QStringList& arguments) const;
    void F_ShowPropety(const QString& strPath, QObject* owner) const;

    // The shell failure table: empty above 32, else the text of the code.
    static QString F_GetShellErrorText(int intCode);

private:
    QString openLauncher(const QString& path) const;

    IPrompt& m_prompt;
    IShell& m_shell;
};
