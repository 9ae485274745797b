/*
 * Finds the installed launchers that count as settings panels on the current desktop, and turns a
 * chosen one into a program and its arguments. F_Find walks the application folders in the given
 * order and gives each launcher its desktop-file id from its relative path. It keeps only the
 * first file for each id, filters with F_IsPanel, sorts by name and then makes the names unique,
 * so a shown name identifies one panel. F_Command loads the launcher file again when it is started
 * instead of reusing the entry parsed during the search.
 */
#include "tools/system/SettingsPanels.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isTrue(const QString& value)
{
    // The comparison is case-sensitive after trimming, so "True" or "1" count as false.
    return value.trimmed() == u"true"_s;
}

QStringList splitList(const QString& value)
{
    // Entries usually end with a ";" ("GNOME;Settings;"); skipping empty parts keeps an empty name
    // out of the list.
    return value.split(u';', Qt::SkipEmptyParts);
}

}  // namespace

bool SettingsPanels::listed(const QString& list, const QStringList& currentDesktops)
{
    // Names are matched case-insensitively, so "gnome" matches "GNOME". An empty or absent list
    // never matches.
    const QStringList names = splitList(list);
    for (const QString& desktop : currentDesktops)
        if (names.contains(desktop, Qt::CaseInsensitive))
            return true;
    return false;
}

bool SettingsPanels::F_IsPanel(const DesktopEntry& entry, const QStringList& currentDesktops)
{
    if (!entry.hasMainGroup() || entry.type() != u"Application"_s || isTrue(entry.value(u"Hidden"_s)))
        return false;
    const QStringList categories = splitList(entry.value(u"Categories"_s));
    if (!categories.contains(u"Settings"_s))
        return false;
    // The panels of the GNOME settings program hide themselves from menus, yet they are
    // exactly what this list is for.
    if (isTrue(entry.value(u"NoDisplay"_s)) && !categories.contains(u"X-GNOME-Settings-Panel"_s))
        return false;
    // A present but empty OnlyShowIn matches no desktop, so such a launcher is hidden.
    if (entry.contains(u"OnlyShowIn"_s) && !listed(entry.value(u"OnlyShowIn"_s), currentDesktops))
        return false;
    if (listed(entry.value(u"NotShowIn"_s), currentDesktops))
        return false;
    // A terminal program would start without a terminal to show it.
    if (isTrue(entry.value(u"Terminal"_s)))
        return false;
    const QString tryExec = entry.value(u"TryExec"_s);
    if (!tryExec.isEmpty()) {
        // An absolute TryExec must be a program at that path; a bare name is searched for on PATH.
        const bool found = tryExec.startsWith(u'/') ? DesktopEntry::isProgram(tryExec)
                                                    : !QStandardPaths::findExecutable(tryExec).isEmpty();
        if (!found)
            return false;
    }
    // A launcher without Exec has nothing to start.
    return !entry.value(u"Exec"_s).isEmpty();
}

QList<SettingsPanels::Panel> SettingsPanels::F_Find(const QStringList& applicationFolders,
                                                    const QStringList& currentDesktops)
{
    QList<Panel> panels;
    QSet<QString> seen;
    for (const QString& folder : applicationFolders) {
        const QDir root(folder);
        // The search goes down through subfolders, because a file in a subfolder gets a prefixed
        // id.
        QDirIterator it(folder, {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files.append(it.next());
        // Sorting fixes which file wins when two files in one folder give the same id, whatever
        // order the file system lists them in.
        files.sort();
        for (const QString& file : std::as_const(files)) {
            // For example, "kde/app.desktop" under the folder gets the id "kde-app.desktop".
            const QString id = root.relativeFilePath(file).replace(u'/', u'-');
            // The id is marked as seen before the entry is checked. A user copy that is hidden or
            // is no panel still hides the system copy of the same id.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            DesktopEntry::Error error;
            const std::optional<DesktopEntry> entry = DesktopEntry::load(file, &error);
            if (!entry || !F_IsPanel(*entry, currentDesktops))
                continue;
            // The Japanese name is preferred; an empty name falls back to the id.
            const QString name = entry->localizedValue(u"Name"_s, QString::fromLatin1(kLocale)).trimmed();
            panels.append({name.isEmpty() ? id : name, id, file});
        }
    }
    std::sort(panels.begin(), panels.end(), [](const Panel& a, const Panel& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        // Ties in the case-insensitive name are broken by id, so the order does not depend on the
        // order of the files.
        return byName != 0 ? byName < 0 : a.id < b.id;
    });
    makeNamesUnique(panels);
    return panels;
}

// The list is looked up by the text of its line, so two launchers of one name get their ids.
void SettingsPanels::makeNamesUnique(QList<Panel>& panels)
{
    // Names are counted exactly, including case. Two panels named "Sound" become "Sound
    // (a.desktop)" and "Sound (b.desktop)".
    QHash<QString, int> count;
    for (const Panel& panel : std::as_const(panels))
        ++count[panel.name];
    for (Panel& panel : panels)
        if (count.value(panel.name) > 1)
            panel.name += u" ("_s + panel.id + u')';
}

bool SettingsPanels::F_Command(const QString& file, QString* program, QStringList* arguments, QString* error)
{
    DesktopEntry::Error failure;
    const std::optional<DesktopEntry> entry = DesktopEntry::load(file, &failure);
    // `failure` is filled by whichever of load or command failed. `error` may be null when the
    // caller does not want the reason.
    if (entry && entry->command(program, arguments, &failure))
        return true;
    if (error)
        *error = failure.text;
    return false;
}
