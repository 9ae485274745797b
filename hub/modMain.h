#pragma once

#include <QString>

struct Platform;

// Helpers the hub and its tool windows share.
namespace modMain {

// The find dialog's match-case switch; every text search of the hub's tools follows it.
extern bool blnMatchCase;

// Hands the helpers the services they use (clock, prompts, programs) and the program folder
// Help is started from; called once at start-up.
void S_Init(const Platform& platform, const QString& programFolder);

// Today as "yyyy/mm/dd(曜)", with two blanks and "hh:nn:ss" when asked for.
QString F_GetDateText(bool withTime);
// Starts Help with the section marker ("[M]"), or warns when Help is missing.
void S_OpenHelp(const QString& section);
// 3 folder, 4 launcher (".desktop"), 1 program (executable file), 2 other file, 0 unreadable.
int F_GetPathKind(const QString& path);
// Position of `find` in `text` at or after `start`, following blnMatchCase; -1 when absent.
int F_FindText(const QString& text, const QString& find, int start);

}  // namespace modMain
