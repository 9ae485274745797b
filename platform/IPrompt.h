#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class QObject;

// The icons and button sets a message box can carry; answers name the button pressed.
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// What an open or save dialog is asked to show. `filters` holds description/pattern pairs in
// order ("全てのファイル", "*.*", ...); the first pair is pre-selected.
struct FileDialogRequest {
    bool open = true;
    QStringList filters;
    QString initialFolder;
    QString title;
    QString defaultExtension;  // without the dot; appended to a saved name typed without one
    bool multiSelect = false;
};

// Every message box and common dialog of a program goes through one prompt service, so tests can
// answer them. `owner` is the window the prompt belongs to (nullptr for none).
class IPrompt {
public:
    virtual ~IPrompt() = default;

    // A message box; an empty title means the program's own title.
    virtual MsgAnswer message(QObject* owner, const QString& text, MsgIcon icon,
                              MsgButtons buttons = MsgButtons::Ok, const QString& title = {}) = 0;
    // An input box; empty optional on Cancel.
    virtual std::optional<QString> input(QObject* owner, const QString& label, const QString& title,
                                         const QString& value = {}) = 0;
    // Open or save dialog: the chosen paths, empty on Cancel (one path unless multi-select).
    virtual QStringList fileDialog(QObject* owner, const FileDialogRequest& request) = 0;
    // Folder browser rooted at `root` when it exists; empty on Cancel.
    virtual QString folderDialog(QObject* owner, const QString& title, const QString& root) = 0;
    // Colour dialog as 0xRRGGBB; empty optional on Cancel, so black stays a real choice.
    virtual std::optional<quint32> colorDialog(QObject* owner, std::optional<quint32> initial,
                                               const QList<quint32>& customColors = {}) = 0;

    // The folder the last file dialog ended in: what the program means by "the current folder".
    virtual QString currentFolder() const = 0;
    virtual QString title() const = 0;
};
