/*
 * Clears the desktop's recently-used list by replacing the file with an XBEL document that has no
 * bookmarks. F_DefaultPath gives the usual location under the generic data folder, and F_Clear
 * reports failures in Japanese with the path.
 */
#include "tools/system/RecentDocuments.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString RecentDocuments::F_DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/recently-used.xbel"_s;
}

QByteArray RecentDocuments::F_EmptyList()
{
    // The root element declares the bookmark and mime namespaces but has no children, which makes
    // it an empty list.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<xbel version=\"1.0\"\n"
                             "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                             "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
                             ">\n"
                             "</xbel>\n");
}

QString RecentDocuments::F_Clear(const QString& path)
{
    // The file is only inspected first, so a missing list returns success without a file being
    // created.
    const RegularFile::Result existing = RegularFile::inspect(path);
    if (existing.status == RegularFile::Status::Missing)
        return {};
    if (!existing.ok())
        return u"最近使ったファイルの一覧をクリアできませんでした。\r\n"_s + RegularFile::message(path, existing);
    // Through a temporary file and a rename: a reader never sees half a list, and the list keeps
    // its owner-only mode.
    const QString failure = AtomicFile::F_Replace(path, F_EmptyList());
    if (failure.isEmpty())
        return {};
    // The message is the heading, the path and AtomicFile's reason, each on its own line.
    return u"最近使ったファイルの一覧をクリアできませんでした。\r\n"_s + path + u"\r\n"_s + failure;
}
