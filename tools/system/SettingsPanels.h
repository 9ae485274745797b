#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DesktopEntry;

// The desktop's settings panels: the installed launchers in the "Settings" category that this
// desktop shows, each under its Japanese name where it has one.
class SettingsPanels {
public:
    struct Panel {
        QString name;  // what the list shows; unique within a listing
        QString id;    // desktop file id ("org.gnome.Settings.desktop", "kde-app.desktop")
        QString file;  // the launcher's path
    };

    static constexpr auto kLocale = "ja_JP";

    // Every panel in the folders, the user's folder first: a launcher id found again in a
    // later folder is the hidden system copy and is skipped. Sorted by name.
    static QList<Panel> F_Find(const QStringList& applicationFolders, const QStringList& currentDesktops);
    // Whether a launcher is a settings panel this desktop would show.
    static bool F_IsPanel(const DesktopEntry& entry, const QStringList& currentDesktops);
    // The program and its arguments as the launcher starts it, field codes dropped; false with
    // `error` set when it cannot be started.
    static bool F_Command(const QString& file, QString* program, QStringList* arguments, QString* error);

private:
    static bool listed(const QString& list, const QStringList& currentDesktops);
    static void makeNamesUnique(QList<Panel>& panels);
};
