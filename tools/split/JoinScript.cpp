/*
 * Builds the two join scripts from the source's name and the piece names. nameRefusal checks one
 * name, and F_BatRefusal runs it over the source and then each piece. F_BatText only produces text
 * when no name is refused, so every name it quotes is known to encode in code page 932. F_ShText
 * applies no refusal, because single-quoted shell words can carry any name.
 */
#include "tools/split/JoinScript.h"

#include "platform/Cp932.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the characters in order and returns at the first bad one, so the message names the first
// problem found. The code page 932 check runs only once every character has passed.
QString nameRefusal(const QString& name)
{
    for (const QChar c : name) {
        // Code points below 0x20 (tab, CR and LF among them) and 0x7F (DEL) are control
        // characters.
        if (c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return u"ファイル名に「\"」や改行などの制御文字が含まれているため、結合用の .bat ファイルは作成しませんでした。\r\n"_s + name;
        if (u"\\:*?<>|"_s.contains(c))
            return u"ファイル名に Windows で使えない文字（\\ : * ? < > |）が含まれているため、結合用の .bat ファイルは作成しませんでした。\r\n"_s + name;
    }
    const Cp932::Encoded encoded = Cp932::encode(name);
    if (!encoded.ok)
        return u"ファイル名の「%1」が Shift_JIS にない文字のため、結合用の .bat ファイルは作成しませんでした。\r\n"_s.arg(encoded.badCharacter) + name;
    return {};
}

// The "%" is doubled before the name is quoted. For example, 50%.txt becomes "50%%.txt", which the
// command interpreter reads back as 50%.txt.
QString batName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u"%"_s, u"%%"_s);
    return u'"' + quoted + u'"';
}

}  // namespace

QString JoinScript::F_BatRefusal(const QString& sourceName, const QStringList& pieceNames)
{
    QString refusal = nameRefusal(sourceName);
    // The source is checked first, and the loop stops at the first piece that gives a refusal.
    for (qsizetype i = 0; refusal.isEmpty() && i < pieceNames.size(); ++i)
        refusal = nameRefusal(pieceNames.at(i));
    return refusal;
}

QByteArray JoinScript::F_BatText(const QString& sourceName, const QStringList& pieceNames)
{
    // No pieces gives empty text, the same result as a refusal.
    if (pieceNames.isEmpty() || !F_BatRefusal(sourceName, pieceNames).isEmpty())
        return {};
    const QString name = batName(sourceName);
    // The first line copies piece 1 to the name, and each later line appends one piece to it. With
    // pieces x.001 and x.002 this gives: COPY /B "x.001" "x", then COPY /B "x"+"x.002" "x".
    QString text = u"COPY /B "_s + batName(pieceNames.first()) + u' ' + name + u"\r\n"_s;
    for (qsizetype i = 1; i < pieceNames.size(); ++i)
        text += u"COPY /B "_s + name + u'+' + batName(pieceNames.at(i)) + u' ' + name + u"\r\n"_s;
    // Every name has already passed the encoding check in F_BatRefusal, and the fixed command
    // words are ASCII.
    return Cp932::encode(text).bytes;
}

QString JoinScript::F_ShellWord(const QString& name)
{
    QString quoted = name;
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen). For example, it's becomes
    // './it'\''s'.
    quoted.replace(u"'"_s, u"'\\''"_s);
    return u"'./"_s + quoted + u'\'';
}

QByteArray JoinScript::F_ShText(const QString& sourceName, const QStringList& pieceNames)
{
    // The script moves to its own folder, names the temporary file after its process id, and
    // removes that file on exit. On HUP, INT or TERM it exits with status 1, so the EXIT trap
    // still runs.
    QString text = u"#!/bin/sh\n"
                   u"# 分割ファイルをつないで元のファイルに戻します。\n"
                   u"cd \"$(dirname -- \"$0\")\" || exit 1\n"
                   u"tmp=./.join-$$.tmp\n"
                   u"trap 'rm -f -- \"$tmp\"' EXIT\n"
                   u"trap 'exit 1' HUP INT TERM\n"
                   u"cat -- \\\n"_s;
    for (const QString& piece : pieceNames)
        text += u"  "_s + F_ShellWord(piece) + u" \\\n"_s;
    // The && means mv runs only when cat succeeded, so a missing piece leaves no file under the
    // real name.
    text += u"  > \"$tmp\" && mv -f -- \"$tmp\" "_s + F_ShellWord(sourceName) + u'\n';
    return text.toUtf8();
}
