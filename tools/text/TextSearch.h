#pragma once

#include <QString>

class modMain;
#include <QStringView>

// Finding and replacing in the editor's text. Every comparison follows the shared match-case
// switch blnMatchCase of the modMain handed in: exact when it is on, without regard to letter case otherwise.
// Offsets are zero-based character offsets into the text.
namespace TextSearch {

// Where `find` next occurs at or after `from`; -1 when the text or `find` is empty or it does
// not occur there. There is no wrap-around to the start.
int findFrom(const modMain& main, const QString& text, const QString& find, int from);
// Whether the selected text is the search string.
bool sameText(const modMain& main, const QString& selected, const QString& find);
// Whether `find` occurs anywhere in the text.
bool occursIn(const modMain& main, const QString& text, const QString& find);

struct Replaced {
    QString text;
    int count = 0;
};
// Every occurrence of `find`, left to right and without overlaps, replaced by `replacement`.
Replaced replaceAll(const modMain& main, const QString& text, const QString& find, const QString& replacement);

// The search string followed by " が見つかりません。".
QString notFoundMessage(const QString& find);
// "置換する文字列は見つかりません。"
QString nothingToReplaceMessage();
// The report after replacing all: the count, or that there was nothing to replace.
QString replaceAllReport(int count);
// The question asked before replacing all when that takes a text of `bytesBefore` bytes past
// the 64 KB limit (see modConvert::textBytes); empty when it does not.
QString replaceAllLimitMessage(qsizetype bytesBefore, qsizetype bytesAfter);

}  // namespace TextSearch
