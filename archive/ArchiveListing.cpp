#include "archive/ArchiveListing.h"

#include "archive/ArchiverSet.h"

ArchiveListing ArchiveListing::F_ListArchive(const ArchiverSet& set, const QString& path)
{
    ArchiveListing listing;
    listing.kind = set.F_GetFileKind(path);
    return listing;
}
