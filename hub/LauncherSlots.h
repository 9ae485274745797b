#pragma once

#include "hub/RunSlot.h"

#include <QList>
#include <QString>

class clsFileExe;
class IShell;

// The launcher's twenty slots, kept in section "Runture" of the settings file. Every change is
// written the moment it is confirmed.
class LauncherSlots {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kMaxIndex = kSlotCount - 1;

    // What a drop on a slot leads to.
    struct DropAction {
        enum Kind { Register, OpenWithProgram, Refuse } kind = Refuse;
        QString path;     // Register: the path to register (a launcher's target, or empty)
        QString message;  // Refuse: the warning
        QString title;    // Refuse: its title, empty for the program's own
    };

    LauncherSlots(QString settingsFile, clsFileExe& fileExe, IShell& shell);

    void S_Load();
    const RunSlot& slot(int n) const { return m_slots.at(n); }
    // Stores a slot; false (nothing changed) when the settings file refused it, with the
    // reason in `error` when given.
    bool F_Register(int n, const QString& path, const QString& name, QString* error = nullptr);
    bool F_Clear(int n, QString* error = nullptr);

    // The first dropped item only counts. A launcher dropped is replaced by its target, shown
    // through `showError` when it cannot be read.
    DropAction F_DecideDrop(int n, const QStringList& dropped) const;
    // Starts a slot's item: a program with no arguments, a document or folder with the
    // desktop's default application. Nothing for an empty or broken slot. Empty on success,
    // else why the item could not be started, naming it.
    QString F_Start(int n) const;
    // Starts the slot's program with a dropped document as its one argument; empty on success,
    // else why it could not be started.
    QString F_StartWith(int n, const QString& document) const;
    // Works a slot's kind out again, for a target that has gone or come back since it was set.
    void S_Recheck(int n);

    // The name proposed for a path of the given kind.
    static QString F_ProposedName(const QString& path, int kind);
    // The slot's tool tip and menu caption while its target is missing, or its icon could
    // not be had.
    static QString F_MissingText(const QString& name);
    static QString F_IconFailText(const QString& name);
    // Whether the slot's target exists as a file or folder.
    static bool F_TargetExists(const QString& path);
    // The first character code page 932 cannot hold in a slot's path or name, or empty; the
    // settings file cannot store such a character.
    static QString F_UnstorableCharacter(const QString& text);

private:
    QString m_settingsFile;
    clsFileExe& m_fileExe;
    IShell& m_shell;
    QList<RunSlot> m_slots;
};
