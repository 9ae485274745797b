#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How the running desktop is told to show a picture as its wallpaper: which helper program
// with which arguments. The picture's path is always one argument of its own, never part of a
// command text or a script, so no name can turn into a command.
class WallpaperPlan {
public:
    enum class Desktop { Unknown, Gnome, Plasma, Xfce };

    struct Step {
        QString program;
        QStringList arguments;
        bool optional = false;  // a failure here is not worth a message (an older desktop)
    };

    // The desktop family from the names in XDG_CURRENT_DESKTOP; the first one known wins.
    static Desktop F_Desktop(const QStringList& currentDesktops);
    // The steps for GNOME and Plasma; Xfce first needs its property list (below).
    static QList<Step> F_Steps(Desktop desktop, const QString& imagePath);

    // Xfce keeps one image property per monitor and workspace; listing them comes first.
    static Step F_XfceListStep();
    // The image properties in `xfconf-query -l` output ("/backdrop/.../last-image").
    static QStringList F_XfceImageProperties(const QByteArray& listing);
    // One step per property; with none listed yet, the first monitor's is created.
    static QList<Step> F_XfceSetSteps(const QStringList& properties, const QString& imagePath);

    // A regular file whose content or name says it is a picture.
    static bool F_IsImage(const QString& path);
    // The message for a desktop we cannot set the wallpaper of.
    static QString F_UnsupportedMessage(const QStringList& currentDesktops);
};
