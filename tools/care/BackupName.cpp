/*
 * Builds a backup's name by putting the formatted moment and an underscore before the file's name,
 * and builds its path by placing that name in the file's own folder.
 */
#include "tools/care/BackupName.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString BackupName::F_CopyName(const QString& fileName, const QDateTime& at)
{
    return at.toString(u"yyyyMMdd-HHmmss"_s) + u'_' + fileName;
}

QString BackupName::F_CopyPath(const QString& filePath, const QDateTime& at)
{
    const QFileInfo info(filePath);
    QString folder = info.path();
    // QFileInfo::path gives "/" for a file at the root, so a slash is added only when missing:
    // "/a.txt" gives "/" plus the copy name.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + F_CopyName(info.fileName(), at);
}
