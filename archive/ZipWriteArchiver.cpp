/*
 * The ZIP kind's back-end entry. It borrows libarchive's version number and refuses every command.
 */
#include "archive/ZipWriteArchiver.h"

#include "archive/LibArchiveArchiver.h"

using namespace Qt::StringLiterals;

QString ZipWriteArchiver::kind() const
{
    return u"ZIP"_s;
}

QString ZipWriteArchiver::libraryName() const
{
    return u"Zip32J.dll"_s;
}

int ZipWriteArchiver::version() const
{
    return LibArchiveArchiver::F_LibraryVersion();
}

// Always fails with 1 and a fixed message, whatever the request.
int ZipWriteArchiver::command(const ArchiveRequest&, QString* output)
{
    if (output)
        *output = u"このライブラリでは解凍できません。"_s;
    return 1;
}
