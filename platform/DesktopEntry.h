#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// A freedesktop launcher (".desktop" file): what the programs call a shortcut. Only the
// "[Desktop Entry]" group is read; files are UTF-8 as the standard wants, not code page 932.
class DesktopEntry {
public:
    // Why a launcher could not be read, resolved or written. `number` is an errno value
    // (ENOENT, EIO, EINVAL, EFBIG): stable across versions, so a user can quote them.
    struct Error {
        int number = 0;
        QString text;
    };

    // The launcher's keys; nullopt with `error` set when the file cannot be read.
    static std::optional<DesktopEntry> load(const QString& path, Error* error);
    static DesktopEntry parse(const QByteArray& data);

    bool hasMainGroup() const { return m_hasMainGroup; }
    // An unlocalised key of the main group with its escapes resolved; null when absent.
    QString value(const QString& key) const { return m_values.value(key); }
    bool contains(const QString& key) const { return m_values.contains(key); }
    QString type() const { return value(QStringLiteral("Type")); }
    // A localisable key for a locale such as "ja_JP": Key[ja_JP], then Key[ja], then Key.
    QString localizedValue(const QString& key, const QString& locale) const;

    // For Type=Link the local file its URL names; for Type=Application its TryExec, else the
    // first word of Exec found through PATH. Empty with `error` set for anything else.
    QString target(Error* error) const;
    // What starting the launcher runs: Exec's program found through PATH and its arguments,
    // field codes dropped. False with `error` set when Exec is missing or malformed.
    bool command(QString* program, QStringList* arguments, Error* error) const;

    // load() and target() in one step.
    static QString resolveTarget(const QString& launcherPath, Error* error);
    // Writes a launcher for `target`: Type=Application for a program, Type=Link otherwise.
    static bool write(const QString& launcherPath, const QString& target, Error* error);
    // The launcher of an installed application by its desktop file id ("org.x.App.desktop",
    // "kde-app.desktop" for kde/app.desktop) in the XDG applications folders; empty when none.
    static QString findApplication(const QString& desktopId);

    // A program as launchers and the shell treat it: a regular file with an execute bit that
    // is not itself a launcher.
    static bool isProgram(const QString& path);

    // Exec split into words by the Desktop Entry quoting rules, field codes dropped;
    // nullopt when the text breaks the rules (an open quote, an unknown field code).
    static std::optional<QStringList> splitExec(const QString& exec);
    // One Exec word, quoted when the rules ask for it.
    static QString quoteExecWord(const QString& word);

private:
    bool m_hasMainGroup = false;
    QHash<QString, QString> m_values;
    QHash<QString, QString> m_localized;  // "Name[ja]" and the like
};
