#pragma once

#include <QByteArray>
#include <QString>

// Renaming that never replaces a file: rename(2) would silently destroy an existing file of the
// new name, which is what a batch of renames must never do.
class SafeRename {
public:
    // renameat2 with RENAME_NOREPLACE; where the file system does not take that flag, a hard
    // link under the new name and the old name removed; where it cannot link either, nothing
    // happens and the error says why. Never a plain rename. Empty on success, else
    // "<errno> CR LF <description>" (an existing new name gives EEXIST).
    static QString F_Rename(const QByteArray& from, const QByteArray& to);
    // The same with names relative to an open folder (F_OpenFolder), which spares the system
    // walking the folder's whole path again for each of many renames in it.
    static QString F_RenameAt(int folderFd, const QByteArray& from, const QByteArray& to);
    // A handle on a folder for F_RenameAt, -1 when it cannot be opened; F_CloseFolder ends it.
    static int F_OpenFolder(const QByteArray& folder);
    static void F_CloseFolder(int folderFd);
    // True when the new name already reaches the very entry of the old name: the two differ in
    // letter case only, on a file system that ignores case (vfat, exFAT). A renaming of that
    // kind has to go through a third name.
    static bool F_SameEntry(const QByteArray& from, const QByteArray& to);
    // Whether something of that name is there (a dangling link counts).
    static bool F_Exists(const QByteArray& path);
    // True for the file systems that ignore letter case in names (vfat, exFAT).
    static bool F_IgnoresCase(const QByteArray& folder);
};
