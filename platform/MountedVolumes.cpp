/*
 * Lists the mounts a drive box offers and finds the mount holding a path, both through
 * QStorageInfo. F_List filters each reported mount with isBrowsable, keeps the first entry for a
 * repeated mount point, adds "/" when the system did not report it, and sorts. F_Caption formats
 * one entry for display; F_RootOf stands on its own.
 */
#include "platform/MountedVolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isBrowsable(const QStorageInfo& storage)
{
    if (!storage.isValid() || !storage.isReady())
        return false;
    const QString root = storage.rootPath();
    if (root == u"/"_s)
        return true;
    // Mounts of this file-system type are hidden wherever they are mounted, before any path prefix
    // is looked at.
    if (storage.fileSystemType() == "squashfs")
        return false;
    for (const QString& prefix : {u"/proc/"_s, u"/sys/"_s, u"/dev/"_s, u"/run/user/"_s, u"/snap/"_s})
        if (root.startsWith(prefix))
            return false;
    return true;
}

}  // namespace

QList<MountedVolumes::Volume> MountedVolumes::F_List()
{
    QList<Volume> volumes;
    bool haveRoot = false;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!isBrowsable(storage))
            continue;
        Volume v;
        v.rootPath = storage.rootPath();
        // Falls back to the device name when the file system reports no name.
        v.label = storage.name().isEmpty() ? QString::fromLocal8Bit(storage.device()) : storage.name();
        if (v.rootPath == u"/"_s)
            haveRoot = true;
        if (std::none_of(volumes.cbegin(), volumes.cend(),
                         [&](const Volume& known) { return known.rootPath == v.rootPath; }))
            volumes.append(v);
    }
    if (!haveRoot)
        volumes.append(Volume{u"/"_s, {}});
    std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) {
        // "/" sorts before everything, the rest by plain string order, so "/home" comes before
        // "/media".
        if ((a.rootPath == u"/"_s) != (b.rootPath == u"/"_s))
            return a.rootPath == u"/"_s;
        return a.rootPath < b.rootPath;
    });
    return volumes;
}

QString MountedVolumes::F_RootOf(const QString& path)
{
    // A path that is gone is judged by the nearest folder above it that still exists.
    QString probe = QDir::cleanPath(path);
    // Climbs one folder at a time: for /media/usb/gone/file with only /media/usb existing, it
    // stops at /media/usb. The test against "/" ends the climb at the top.
    while (!probe.isEmpty() && !QFileInfo::exists(probe) && probe != u"/"_s)
        probe = QFileInfo(probe).path();
    const QStorageInfo storage(probe.isEmpty() ? u"/"_s : probe);
    return storage.isValid() && !storage.rootPath().isEmpty() ? storage.rootPath() : u"/"_s;
}

QString MountedVolumes::F_Caption(const Volume& volume)
{
    if (volume.label.isEmpty() || volume.label == volume.rootPath)
        return volume.rootPath;
    return volume.rootPath + u" ["_s + volume.label + u']';
}
