#pragma once

#include <QString>
#include <QStringList>

// The catalogue of what a listed file's line can show. An entry's text starts with its two-digit
// code, and the code alone decides what is written, so texts read back from a settings file
// work whatever else they say.
class FileListItems {
public:
    static constexpr int kCount = 20;
    static constexpr int kMaxChosen = 10;
    static constexpr int kSpaces = 18;
    static constexpr int kHyphens = 19;

    static QStringList F_Catalogue();
    // The leading two-digit code of an entry text; -1 when it has none.
    static int F_Code(const QString& entry);
    static bool F_IsSpacing(int code) { return code == kSpaces || code == kHyphens; }
    static bool F_IsSize(int code) { return code >= 9 && code <= 14; }
    static bool F_IsBytesSize(int code) { return code == 9 || code == 11 || code == 13; }
    // The codes of the recommended line: number, path, size and date with aligned columns.
    static QList<int> F_Recommended();

    // Column names of a separated file and of a sheet; a sheet calls paths "フルパス".
    static QString F_HeaderName(int code);
    static QString F_SheetHeaderName(int code);
    // Column width of a sheet, in characters.
    static int F_SheetWidth(int code);

    // "1,234BT"; right-aligned with blanks to `width` characters when shorter (0: no blanks).
    static QString F_BytesText(qint64 length, int width);
    // Bytes below 1 KB, else KB, MB or GB with one decimal: "1.5KB", "1,023.9KB", "12.0MB".
    static QString F_AdaptiveText(qint64 length, int width);
    // The length with thousands separators, as wide as the bytes form without its unit.
    static QString F_Grouped(qint64 value);
    // 1-based position, zero-padded to the number of digits of the count: 9 files give 1…9,
    // 150 files 001…150.
    static QString F_Number(qsizetype index, qsizetype count);
};
