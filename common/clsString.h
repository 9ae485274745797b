#pragma once

#include <QString>

class IPrompt;

// Text and path-text helpers shared by every program; one instance serves the whole process.
//
// The path helpers read the text only, never the disk (except F_GetShortPath/F_GetLongPath), and
// "/" is their only separator. They keep their long-standing rules even where a Linux name looks
// odd to them (a dot in a folder name counts as an extension dot): callers that need the truth
// about an existing file ask QFileInfo instead.
//
// Widths are code page 932 byte widths: ASCII and half-width kana 1, everything else 2.
class clsString {
public:
    // The prompt is only used for the warnings of F_GetShortPath/F_GetLongPath; without one those
    // warnings are dropped.
    explicit clsString(IPrompt* prompt = nullptr);

    // The part after the last "/"; empty when there is none.
    QString F_GetFileName(const QString& path) const;
    // The part after the last "." anywhere in the text; empty when there is none.
    QString F_GetExtension(const QString& path) const;
    // The part before the last "."; empty (not the text) when there is none.
    QString F_GetNoExtension(const QString& path) const;
    // The file-name part up to its last "."; empty when the file-name part has no ".".
    QString F_GetNoExtensionFNM(const QString& path) const;
    // With a "." anywhere: the part before the last "/" (empty without one). Without any ".":
    // the text itself, taken to be a folder already.
    QString F_GetFolder(const QString& path) const;
    // The last folder name of F_GetFolder; empty when the text or that folder has no "/".
    QString F_GetFolderName(const QString& path) const;
    // The folder, one "/" unless it already ends with one, and the file name.
    QString F_GetPathAddYen(const QString& folder, const QString& fileName) const;
    // Wrapped in double quotes when it holds a space.
    QString F_AddQuotes(const QString& path) const;
    // The text up to its first NUL character.
    QString F_GetDeleteNullChara(const QString& text) const;

    // Left (right == false) or right part at the first separator. The right part is the last
    // (length - position) characters, i.e. everything after the separator's first character,
    // which for a multi-character separator still holds the rest of it. Separator absent: the
    // whole text on the left, empty on the right.
    QString F_GetLRData(const QString& text, const QString& separator, bool right) const;
    void S_GetLRData2(const QString& text, const QString& separator, QString& left,
                      QString& right) const;
    // Field `index` (0-based) of the text split at every separator, spaces trimmed; empty when
    // the index is outside the fields.
    QString F_GetSplitData(const QString& text, const QString& separator, int index) const;
    // Pads with spaces on the left (left == true) or right up to `width` bytes.
    QString F_AddSpace(const QString& text, int width, bool left) const;
    // The longest leading part at most `byteCount` bytes wide; never splits a character.
    QString F_LeftByte(const QString& text, int byteCount) const;
    // The whole text as a fixed-point number rounded to four decimals (half to even) when it is
    // one; otherwise the leading number after removing every ",", 0 when there is none.
    double F_StrToNumber(const QString& text) const;

    // Linux has no 8.3 or long-name forms: both give the existing path made absolute and clean
    // (a trailing "/" kept), and empty for a missing path. A status that cannot be read for any
    // other reason (a symlink loop, a name too long) shows "<errno>\r\n\r\n<description>" when
    // `showError` is set and gives empty too.
    QString F_GetShortPath(const QString& path, bool showError) const;
    QString F_GetLongPath(const QString& path, bool showError) const;

private:
    QString existingAbsolutePath(const QString& path, bool showError) const;

    IPrompt* m_prompt;
};
