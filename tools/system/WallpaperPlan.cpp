/*
 * Builds the helper-program steps that set a desktop's wallpaper, without running them. It names
 * the desktop family from XDG_CURRENT_DESKTOP names, gives the gsettings or Plasma steps directly,
 * and parses the xfconf-query listing into one set step per Xfce image property. It also checks
 * that a dropped file is a picture and words the message for a desktop it does not know.
 */
#include "tools/system/WallpaperPlan.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const QString kGsettings = u"gsettings"_s;
const QString kGnomeSchema = u"org.gnome.desktop.background"_s;
const QString kXfconf = u"xfconf-query"_s;
const QString kXfceChannel = u"xfce4-desktop"_s;
}  // namespace

WallpaperPlan::Desktop WallpaperPlan::F_Desktop(const QStringList& currentDesktops)
{
    for (const QString& name : currentDesktops) {
        // Names are trimmed and upper-cased, so " gnome" matches. In "ubuntu:GNOME" the first name
        // matches nothing and GNOME decides.
        const QString n = name.trimmed().toUpper();
        // Unity and the GNOME variants ("GNOME-Classic", "GNOME-Flashback") read GNOME's keys.
        if (n == u"GNOME"_s || n.startsWith(u"GNOME-"_s) || n == u"UNITY"_s)
            return Desktop::Gnome;
        if (n == u"KDE"_s)
            return Desktop::Plasma;
        if (n == u"XFCE"_s)
            return Desktop::Xfce;
    }
    return Desktop::Unknown;
}

QList<WallpaperPlan::Step> WallpaperPlan::F_Steps(Desktop desktop, const QString& imagePath)
{
    switch (desktop) {
    case Desktop::Gnome: {
        const QString uri = QString::fromUtf8(QUrl::fromLocalFile(imagePath).toEncoded());
        // The dark style reads its own key; desktops before it existed lack the key.
        return {{kGsettings, {u"set"_s, kGnomeSchema, u"picture-uri"_s, uri}, false},
                {kGsettings, {u"set"_s, kGnomeSchema, u"picture-uri-dark"_s, uri}, true}};
    }
    case Desktop::Plasma:
        // Plasma's helper takes the plain path.
        return {{u"plasma-apply-wallpaperimage"_s, {imagePath}, false}};
    case Desktop::Xfce:
    // Xfce needs the listing first and Unknown has no steps, so both give an empty list.
    case Desktop::Unknown:
        break;
    }
    return {};
}

WallpaperPlan::Step WallpaperPlan::F_XfceListStep()
{
    return {kXfconf, {u"-c"_s, kXfceChannel, u"-l"_s}, false};
}

QStringList WallpaperPlan::F_XfceImageProperties(const QByteArray& listing)
{
    QStringList properties;
    for (const QByteArray& raw : listing.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Only whole property names are kept, such as
        // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image"; any line with a blank is
        // skipped.
        if (line.startsWith(u"/backdrop/"_s) && line.endsWith(u"/last-image"_s) && !line.contains(u' '))
            properties.append(line);
    }
    return properties;
}

QList<WallpaperPlan::Step> WallpaperPlan::F_XfceSetSteps(const QStringList& properties, const QString& imagePath)
{
    // With no property listed, the first monitor's first workspace property is created with -n and
    // the type string.
    if (properties.isEmpty())
        return {{kXfconf,
                 {u"-c"_s, kXfceChannel, u"-p"_s, u"/backdrop/screen0/monitor0/workspace0/last-image"_s, u"-n"_s,
                  u"-t"_s, u"string"_s, u"-s"_s, imagePath},
                 false}};
    QList<Step> steps;
    for (const QString& property : properties)
        steps.append({kXfconf, {u"-c"_s, kXfceChannel, u"-p"_s, property, u"-s"_s, imagePath}, false});
    return steps;
}

bool WallpaperPlan::F_IsImage(const QString& path)
{
    // Only a regular file is looked into: reading a pipe to guess its type would never end.
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // The MIME type is judged from the file's content and name; any "image/" type is accepted.
    return QMimeDatabase().mimeTypeForFile(info).name().startsWith(u"image/"_s);
}

QString WallpaperPlan::F_UnsupportedMessage(const QStringList& currentDesktops)
{
    // The names are joined with ":" as in XDG_CURRENT_DESKTOP, and an empty list shows 不明.
    const QString name = currentDesktops.isEmpty() ? u"不明"_s : currentDesktops.join(u':');
    return u"このデスクトップ（%1）の壁紙は設定できません。\r\n"
           u"GNOME、KDE Plasma、Xfce の壁紙を設定できます。"_s.arg(name);
}
