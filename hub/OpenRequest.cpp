/*
 * Sorts paths handed to the hub by looking at each file itself. kindOf refuses anything that is
 * not an absolute path to a regular file, then asks Qt's MIME database for the type and tests it
 * against the archive list, the picture list and plain text, in that order. sort tags every path
 * with its kind, and pathsOf pulls one kind back out, so a caller can send each group to its own
 * tool. Both type lists are built once, on first call, and shared by every later call.
 */
#include "hub/OpenRequest.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QMimeDatabase>
#include <QMimeType>

using namespace Qt::StringLiterals;

const QStringList& OpenRequest::pictureTypes()
{
    // What the painter reads.
    static const QStringList types = {u"image/bmp"_s, u"image/jpeg"_s, u"image/gif"_s, u"image/png"_s,
                                      u"image/vnd.microsoft.icon"_s};
    return types;
}

const QStringList& OpenRequest::archiveTypes()
{
    static const QStringList types = {
        u"application/zip"_s,          u"application/x-lha"_s,           u"application/x-lzh-compressed"_s,
        u"application/vnd.ms-cab-compressed"_s, u"application/vnd.rar"_s, u"application/x-7z-compressed"_s,
        u"application/x-tar"_s,        u"application/x-compressed-tar"_s, u"application/x-bzip-compressed-tar"_s,
        u"application/x-xz-compressed-tar"_s,
    };
    return types;
}

// True when the type is one of the listed types or inherits from one in the database, so a subtype
// of a listed type counts too; an empty list gives false.
static bool isOneOf(const QMimeType& type, const QStringList& names)
{
    for (const QString& name : names) {
        if (type.inherits(name))
            return true;
    }
    return false;
}

OpenRequest::Kind OpenRequest::kindOf(const QString& path)
{
    // Empty and relative paths fail before the disk is touched, and the regular-file check turns
    // away folders, pipes and devices.
    if (path.isEmpty() || QDir::isRelativePath(path) || RegularFile::inspect(path).status != RegularFile::Status::Ok)
        return Kind::NotAFile;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // Archives and pictures first: an archive type may also claim to be a kind of text.
    if (isOneOf(type, archiveTypes()))
        return Kind::Archive;
    if (isOneOf(type, pictureTypes()))
        return Kind::Picture;
    if (type.inherits(u"text/plain"_s))
        return Kind::Text;
    return Kind::Unknown;
}

QList<OpenRequest::Item> OpenRequest::sort(const QStringList& paths)
{
    QList<Item> items;
    items.reserve(paths.size());
    // Every path yields exactly one item in input order, duplicates included, so nothing is
    // dropped before it is routed.
    for (const QString& path : paths)
        items.append({path, kindOf(path)});
    return items;
}

QStringList OpenRequest::pathsOf(const QList<Item>& items, Kind kind)
{
    QStringList paths;
    for (const Item& item : items) {
        // Keeps the input order, so files of one kind reach their tool in the order they were
        // given.
        if (item.kind == kind)
            paths.append(item.path);
    }
    return paths;
}
