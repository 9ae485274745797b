/*
 * Wraps modMain's search and case setting for finding and replacing, and builds the messages the
 * search commands show. Replacing walks the text match by match, copying the gaps and the
 * replacement into a new string.
 */
#include "tools/text/TextSearch.h"

#include "common/modMain.h"
#include "tools/text/modConvert.h"

using namespace Qt::StringLiterals;

namespace TextSearch {

int findFrom(const modMain& main, const QString& text, const QString& find, int from)
{
    // replaceAll's first search goes through this guard, so an empty text or search string returns
    // the text unchanged with count 0.
    if (text.isEmpty() || find.isEmpty())
        return -1;
    return main.F_FindText(text, find, from);
}

bool sameText(const modMain& main, const QString& selected, const QString& find)
{
    return selected.compare(find, main.caseSensitivity()) == 0;
}

bool occursIn(const modMain& main, const QString& text, const QString& find)
{
    return findFrom(main, text, find, 0) >= 0;
}

Replaced replaceAll(const modMain& main, const QString& text, const QString& find, const QString& replacement)
{
    Replaced out;
    int at = findFrom(main, text, find, 0);
    if (at < 0) {
        out.text = text;
        return out;
    }
    // Reserves a quarter more than the text, room for replacements somewhat longer than what they
    // replace.
    out.text.reserve(text.size() + text.size() / 4);
    int from = 0;
    while (at >= 0) {
        out.text += QStringView(text).mid(from, at - from);
        out.text += replacement;
        ++out.count;
        // The next search starts after the match, so matches never overlap: replacing "aa" in
        // "aaa" makes one replacement and keeps the last "a".
        from = at + int(find.size());
        at = main.F_FindText(text, find, from);
    }
    out.text += QStringView(text).mid(from);
    return out;
}

QString notFoundMessage(const QString& find)
{
    return find + u" が見つかりません。"_s;
}

QString nothingToReplaceMessage()
{
    return u"置換する文字列は見つかりません。"_s;
}

QString replaceAllReport(int count)
{
    if (count == 0)
        return u"置換対象の文字列はありませんでした。"_s;
    return u"全 "_s + QString::number(count) + u" 個置換終了"_s;
}

QString replaceAllLimitMessage(qsizetype bytesBefore, qsizetype bytesAfter)
{
    // Only a result that is both over SizeLimit and larger than before asks: 70000 bytes shrinking
    // to 69000 passes without a question.
    if (bytesAfter <= modConvert::SizeLimit || bytesAfter <= bytesBefore)
        return {};
    return u"置換後のファイルサイズが最大値64KBを越えてしまいます。\r\nそれでもよいですか？\r\n"
           u"(64KBをオバーした部分の文字列が消去されます)"_s;
}

}  // namespace TextSearch
