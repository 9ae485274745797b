#pragma once

#include <QString>

class IClock;
class IPrompt;
class IShell;
class QObject;
struct Platform;

// Helpers every window of a program shares: the date text of captions, opening help, the kind
// of a path and the text search that follows the one match-case switch. A program creates one
// (inside its service bundle) and hands it to its windows.
class modMain {
public:
    // The platform's prompt, shell and clock must be set; help is started from programFolder.
    modMain(const Platform& platform, const QString& programFolder);

    // The find dialog's match-case switch; every text search of the program follows it.
    bool blnMatchCase = false;

    // Today as "yyyy/mm/dd(曜)", with two blanks and "hh:nn:ss" when asked for.
    QString F_GetDateText(bool withTime) const;
    // Starts Help with the section marker ("[M]"), or warns (over `owner`) why it could not.
    void S_OpenHelp(const QString& section, QObject* owner = nullptr) const;
    // 3 folder, 4 launcher (".desktop"), 1 program (executable file), 2 other file, 0 unreadable.
    static int F_GetPathKind(const QString& path);
    // Position of `find` in `text` at or after `start`, following blnMatchCase; -1 when absent.
    int F_FindText(const QString& text, const QString& find, int start) const;
    Qt::CaseSensitivity caseSensitivity() const { return blnMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

private:
    IPrompt& m_prompt;
    IShell& m_shell;
    IClock& m_clock;
    QString m_programFolder;
};
