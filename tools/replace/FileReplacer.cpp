/*
 * Replaces one search text in one file and counts its matches, with the checks a run needs before
 * a file is touched. F_ReplaceIn goes step by step. The file must exist and have a write bit, be
 * read through clsText, be copied to its backup if asked, re-encode to the very bytes read, and
 * hold at least one match; only then is it written back in its own encoding. Each step that stops
 * returns the file's log lines, so an empty return means the file was rewritten. F_Count runs the
 * same search with the same line-end adjustment but none of the other checks.
 */
#include "tools/replace/FileReplacer.h"

#include "common/clsText.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"
#include "tools/text/LineEnds.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

struct Replaced {
    QString text;
    int count = 0;
};

// Scans left to right and resumes after each match, so matches never overlap: "aaaa" with "aa"
// replaced by "X" gives "XX" and a count of 2, not 3. An empty search text returns the text
// untouched with a count of 0.
Replaced replaceAll(const QString& text, const QString& find, const QString& replacement, Qt::CaseSensitivity cs)
{
    Replaced out;
    if (find.isEmpty())
        return {text, 0};
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, 0, cs); at >= 0; at = text.indexOf(find, from, cs)) {
        out.text += QStringView(text).mid(from, at - from);
        out.text += replacement;
        from = at + find.size();
        ++out.count;
    }
    out.text += QStringView(text).mid(from);
    return out;
}

// Counts the way replaceAll replaces, skipping past each match, so both give the same number for
// the same inputs.
int countAll(const QString& text, const QString& find, Qt::CaseSensitivity cs)
{
    int count = 0;
    if (find.isEmpty())
        return 0;
    for (qsizetype at = text.indexOf(find, 0, cs); at >= 0; at = text.indexOf(find, at + find.size(), cs))
        ++count;
    return count;
}

// The entry is the path with the failure heading, then the reason, which ends in CR LF whether or
// not the reason already did.
QString failed(const QString& path, const QString& reason)
{
    QString line = path + u"の置換失敗\r\n"_s + reason;
    if (!line.endsWith(u"\r\n"_s))
        line += u"\r\n"_s;
    return line;
}

// Read-only is the mode's write bits, so the file is refused for root too, who could write it.
bool readOnly(const QString& path)
{
    const RegularFile::Result seen = RegularFile::inspect(path);
    return seen.ok() && (seen.mode & 0222) == 0;
}

Qt::CaseSensitivity sensitivity(bool ignoreCase)
{
    return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

}  // namespace

FileReplacer::Check FileReplacer::F_Check(int fileCount, const QString& find, const QString& replacement)
{
    if (fileCount <= 0)
        return {u"置換対象のファイルを指定して下さい！"_s, false};
    // Checked before the empty search text, so two empty boxes get the "same content" message;
    // both of these refusals ask the form to focus the search box.
    if (find == replacement)
        return {u"検索文字列と置換文字列が同じ内容になっています！"_s, true};
    // An empty search text would rewrite every file unchanged.
    if (find.isEmpty())
        return {u"検索文字列を入力して下さい！"_s, true};
    return {};
}

QString FileReplacer::F_WithLineEndsOf(const QString& typed, const QString& sample)
{
    // Text with no CR or LF needs no conversion and is returned as typed.
    if (!typed.contains(u'\n') && !typed.contains(u'\r'))
        return typed;
    return LineEnds::F_ToDisk(LineEnds::F_ToEditor(typed), LineEnds::F_Detect(sample));
}

QString FileReplacer::F_ReplaceIn(const QString& path, const QString& find, const QString& replacement,
                                  const Options& options) const
{
    if (!QFileInfo(path).isFile())
        return path + u"が見つかりません\r\n"_s;
    if (readOnly(path))
        return failed(path, u"読取専用ファイルです。"_s);

    QString error;
    clsText::ReadInfo info;
    const QString text = m_text.F_GetTextB(path, true, error, &info);
    if (!error.isEmpty())
        return failed(path, error);
    // The backup is written before the round-trip and match checks, so it is made even for a file
    // that is then left unchanged.
    if (options.backup) {
        // The copy holds the bytes just read, so it is the file as it was replaced.
        const QString backupError = AtomicFile::F_Replace(F_BackupPath(path), info.bytes);
        if (!backupError.isEmpty())
            return path + u"のバックアップ失敗\r\n"_s + backupError + u"\r\n"_s;
    }
    // Encoding the decoded text again must give back exactly the bytes read; otherwise the rewrite
    // would also change bytes outside the matches.
    const TextCodec::Encoded again = TextCodec::encode(text, info.encoding);
    if (info.damaged || !again.ok || again.bytes != info.bytes)
        return failed(path, u"文字コード（%1）として読み取ったとおりに書き戻せないため、変更しませんでした。"_s.arg(
                                TextCodec::name(info.encoding)));

    // Both texts take the file's own line ends, so a multi-line search text can match whichever
    // line ends the file uses, and the replacement keeps them.
    const Replaced replaced = replaceAll(text, F_WithLineEndsOf(find, text), F_WithLineEndsOf(replacement, text),
                                         sensitivity(options.ignoreCase));
    if (replaced.count == 0)
        return path + u"は置換の対象となる文字列がありませんでした。\r\n"_s;
    error = m_text.F_WriteText(path, replaced.text, false, false, info.encoding);
    return error.isEmpty() ? QString() : failed(path, error);
}

int FileReplacer::F_Count(const QString& path, const QString& find, bool ignoreCase) const
{
    QString error;
    const QString text = m_text.F_GetTextB(path, true, error);
    if (!error.isEmpty())
        return -1;
    // There is no read-only or round-trip check here, so a count can show for a file that
    // F_ReplaceIn will then refuse.
    return countAll(text, F_WithLineEndsOf(find, text), sensitivity(ignoreCase));
}
