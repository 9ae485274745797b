/*
 * Fills a FileIdentity from stat, which follows links; an empty or unreadable path gives an
 * invalid identity.
 */
#include "platform/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

FileIdentity FileIdentity::F_Of(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
}
