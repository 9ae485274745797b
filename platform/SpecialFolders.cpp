#include "platform/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

static QString location(QStandardPaths::StandardLocation kind)
{
    const QString path = QStandardPaths::writableLocation(kind);
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QString SpecialFolders::path(int kind)
{
    switch (kind) {
    case Documents:
    case Personal:
        return documents();
    case SendTo:
        return sendTo();
    case Programs:
        return programs();
    case Startup:
        return startup();
    // Linux desktops keep bookmarks in a file, not a folder of shortcuts; recent documents
    // are entries of recently-used.xbel, and the folder that holds it is not a folder of
    // documents; the Trash is entered through our own delete. None of them has a folder a
    // caller could list, and a caller handles an empty text as "no such folder".
    case Favorites:
    case Recent:
    case RecycleBin:
        return {};
    default:
        return desktop();
    }
}

QString SpecialFolders::desktop()
{
    return location(QStandardPaths::DesktopLocation);
}

QString SpecialFolders::documents()
{
    return location(QStandardPaths::DocumentsLocation);
}

QString SpecialFolders::sendTo()
{
    const QString data = location(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    const QString folder = data + u"/hakoniwa/SendTo"_s;
    QDir().mkpath(folder);
    return folder;
}

QString SpecialFolders::programs()
{
    return location(QStandardPaths::ApplicationsLocation);
}

QString SpecialFolders::startup()
{
    const QString config = location(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + u"/autostart"_s;
}
