#include "common/clsFile.h"

#include "platform/IPrompt.h"
#include "platform/IShell.h"

#include <QFileInfo>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

clsFile::clsFile(IPrompt& prompt, IShell& shell) : m_prompt(prompt), m_shell(shell) {}

// A dangling link still occupies its name: callers that test a name before writing to it must
// not be told it is free, or they would write through the link to wherever it points.
bool clsFile::F_ExistFile(const QString& strPath) const
{
    if (strPath.isEmpty())
        return false;
    const QFileInfo info(strPath);
    return (info.exists() || info.isSymLink()) && !info.isDir();
}

qint64 clsFile::F_GetDiskFreeSpace2(const QString& strPath, int intKind) const
{
    if (strPath.isEmpty())
        return -1;
    const QStorageInfo storage(strPath);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    switch (intKind) {
    case 0: return storage.bytesTotal();
    case 1: return storage.bytesAvailable();
    case 2: return storage.bytesFree();
    default: return 0;
    }
}

// A name typed with blanks around it loses them, as the Windows version did; but a Linux
// name may really end in a blank, so a path that exists exactly as chosen is kept as it is.
static QString trimmedChoice(const QString& path)
{
    if (QFileInfo(path).exists())
        return path;
    qsizetype first = 0;
    qsizetype end = path.size();
    while (first < end && path[first] == u' ')
        ++first;
    while (end > first && path[end - 1] == u' ')
        --end;
    return path.mid(first, end - first);
}

QStringList clsFile::F_GetFileDialog(bool blnOpen, QObject* owner, const QStringList& filter,
                                     const QString& strInitialFolder, const QString& strTitle,
                                     const QString& strDefaultExtension, bool blnMultiSelect) const
{
    FileDialogRequest request;
    request.open = blnOpen;
    request.filters = filter.mid(0, filter.size() - filter.size() % 2);
    request.initialFolder = strInitialFolder.isEmpty() ? m_prompt.currentFolder() : strInitialFolder;
    request.title = strTitle;
    request.defaultExtension = strDefaultExtension;
    request.multiSelect = blnOpen && blnMultiSelect;

    const QStringList chosen = m_prompt.fileDialog(owner, request);
    if (chosen.isEmpty())
        return {};
    if (request.multiSelect)
        return chosen;
    const QString path = trimmedChoice(chosen.first());
    return path.isEmpty() ? QStringList() : QStringList{path};
}

int clsFile::missingPathCode(const QString& strPath)
{
    if (strPath.isEmpty())
        return 3;
    const QFileInfo info(strPath);
    if (info.exists() || info.isSymLink())
        return 0;
    return QFileInfo(info.absolutePath()).isDir() ? 2 : 3;
}

QString clsFile::F_OpenFindDialog(QObject* owner, const QString& strFolder) const
{
    switch (missingPathCode(strFolder)) {
    case 2: return u"ファイルが見つかりません。"_s;
    case 3: return u"ファイルのパスが見つかりません。"_s;
    default: break;
    }
    // A search needs a folder to start in; a file gives the "no association" answer.
    if (!QFileInfo(strFolder).isDir() || !m_shell.showFind(owner, strFolder))
        return u"31その他のエラー"_s;
    return {};
}
