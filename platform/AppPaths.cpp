#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

QString AppPaths::withSlash(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    return f.endsWith(u'/') ? f : f + u'/';
}

QString AppPaths::programFolder()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

// Everything here may run as root, who can write anywhere, so writability is asked of the
// mode bits and the owner through access(2) only for ordinary users; for root a folder counts
// as writable when any write bit is set.
static bool folderWritable(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    if (::geteuid() == 0)
        return info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

bool AppPaths::keepsDataInHome()
{
#ifdef HAKONIWA_DATA_IN_HOME
    return true;
#else
    return false;
#endif
}

QString AppPaths::dataFolder()
{
    QString folder = qEnvironmentVariable("HAKONIWA_HOME");
    if (folder.isEmpty()) {
        // An installed copy shares its program folder with every user of the machine, so even
        // root, who could write there, keeps settings and records in the home folder.
        folder = programFolder();
        if (keepsDataInHome() || !folderWritable(folder))
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/hakoniwa"_s;
    }
    folder = QDir(folder).absolutePath();
    QDir().mkpath(folder);
    return withSlash(folder);
}

QString AppPaths::settingsFile()
{
    return dataFolder() + u"Hakoniwa.ini"_s;
}
