#include "common/clsFolder.h"

#include "platform/IPrompt.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

clsFolder::clsFolder(IPrompt& prompt) : m_prompt(prompt) {}

bool clsFolder::F_ExistFolder(const QString& strPath) const
{
    return !strPath.isEmpty() && QFileInfo(strPath).isDir();
}

QString clsFolder::F_GetFolder(QObject* owner, const QString& strTitle, const QString& strRoot) const
{
    // An empty root leaves the whole file system to browse, as the desktop root did.
    const QString root = F_ExistFolder(strRoot) ? strRoot : QString();
    const QString chosen = m_prompt.folderDialog(owner, strTitle, root);
    return chosen.isEmpty() ? QString() : QDir::cleanPath(chosen);
}

QString clsFolder::F_GetSPFolder(int intKind) const
{
    return SpecialFolders::path(intKind);
}

// The folder of the system's own programs; on a merged-/usr system /bin points here too.
QString clsFolder::F_GetSystemDirectory() const
{
    return u"/usr/bin"_s;
}

QString clsFolder::F_MakeFolder(const QString& strPath) const
{
    if (strPath.isEmpty() || !QDir::isAbsolutePath(strPath) || QDir::cleanPath(strPath) == u"/"_s)
        return u"パスが無効です！"_s;
    if (F_ExistFolder(strPath))
        return u"そのフォルダは既に存在します！"_s;
    return QDir().mkpath(strPath) ? QString() : u"作成失敗！"_s;
}
