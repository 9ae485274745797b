#pragma once

#include <QString>
#include <QStringList>

class IPrompt;
class IShell;
class QObject;

// File checks, disk space, the open/save dialog and the file search window. Holds nothing
// between calls but the platform services it was given.
class clsFile {
public:
    clsFile(IPrompt& prompt, IShell& shell);

    // True for anything that exists and is not a folder, a dangling symbolic link included.
    bool F_ExistFile(const QString& strPath) const;
    // Bytes of the volume holding the path: kind 0 its size, 1 free for this user, 2 free in
    // all; 0 for any other kind; -1 when the volume cannot be asked.
    qint64 F_GetDiskFreeSpace2(const QString& strPath, int intKind) const;
    // The open (or save) dialog; full paths, empty on Cancel, one path unless multi-select.
    // `filter` holds description/pattern pairs; an empty initial folder means the current one.
    QStringList F_GetFileDialog(bool blnOpen, QObject* owner, const QStringList& filter,
                                const QString& strInitialFolder, const QString& strTitle,
                                const QString& strDefaultExtension, bool blnMultiSelect) const;
    // Opens the file search window on a folder; empty on success, else the failure text.
    QString F_OpenFindDialog(QObject* owner, const QString& strFolder) const;

    // What a shell would answer for a path it cannot open: 0 when it exists, 2 when only the
    // last name is missing, 3 when a folder on the way is missing (or the text is empty).
    static int missingPathCode(const QString& strPath);

private:
    IPrompt& m_prompt;
    IShell& m_shell;
};
