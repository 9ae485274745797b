/*
 * Counts the characters shown in the status bar and formats it as current line / line count, then
 * the character count.
 */
#include "tools/text/TextStatus.h"

using namespace Qt::StringLiterals;

qsizetype TextStatus::F_CharCount(QStringView text)
{
    qsizetype count = 0;
    // Line breaks are not counted, and a surrogate pair counts once because its low half is
    // skipped.
    for (const QChar c : text)
        if (c != u'\n' && !c.isLowSurrogate())
            ++count;
    return count;
}

QString TextStatus::F_StatusText(int currentLine, int lineCount, qsizetype characters)
{
    return QString::number(currentLine) + u" / "_s + QString::number(lineCount) + u" 、 "_s
           + QString::number(characters) + u" 文字"_s;
}
