/*
 * Defines the numbered items a list line can be built from and formats their values. Each
 * catalogue text begins with its two-digit code, and the header names and sheet widths are chosen
 * by code range.
 */
#include "tools/filelist/FileListItems.h"

using namespace Qt::StringLiterals;

QStringList FileListItems::F_Catalogue()
{
    return {
        u"00 連番"_s,
        u"01 ファイル名(拡張子あり)"_s,
        u"02 ファイル名(拡張子なし)"_s,
        u"03 フォルダ名(絶対パス)"_s,
        u"04 フォルダ名(相対パス)"_s,
        u"05 フォルダ名(絶対)＋ファイル名(拡張子あり)"_s,
        u"06 フォルダ名(絶対)＋ファイル名(拡張子なし)"_s,
        u"07 フォルダ名(相対)＋ファイル名(拡張子あり)"_s,
        u"08 フォルダ名(相対)＋ファイル名(拡張子なし)"_s,
        u"09 ファイルサイズ(バイト単位)"_s,
        u"10 ファイルサイズ(臨機応変)"_s,
        u"11 ( + ファイルサイズ(バイト単位) + )"_s,
        u"12 ( + ファイルサイズ(臨機応変) + )"_s,
        u"13 [ + ファイルサイズ(バイト単位) + ]"_s,
        u"14 [ + ファイルサイズ(臨機応変) + ]"_s,
        u"15 ファイル更新日時"_s,
        u"16 ( + ファイル更新日時 + )"_s,
        u"17 [ + ファイル更新日時 + ]"_s,
        u"18 項目間をスペースで調節"_s,
        u"19 項目間をハイフンで調節"_s,
    };
}

int FileListItems::F_Code(const QString& entry)
{
    // The > '9' test rejects digits outside ASCII that isDigit accepts, such as full-width ones;
    // "07 ..." gives 7.
    if (entry.size() < 2 || !entry[0].isDigit() || !entry[1].isDigit()
        || entry[0].unicode() > '9' || entry[1].unicode() > '9')
        return -1;
    return (entry[0].unicode() - '0') * 10 + (entry[1].unicode() - '0');
}

QList<int> FileListItems::F_Recommended()
{
    // In order: number, space padding, relative folder plus name, hyphen padding, bracketed
    // adaptive size, space padding, modified time.
    return {0, 18, 7, 19, 14, 18, 15};
}

QString FileListItems::F_HeaderName(int code)
{
    // Ranges are 1–2 names, 3–4 folders, 5–8 paths, 9–14 sizes and 15–17 dates; 18, 19 and any
    // other code get no header.
    if (code == 0)
        return u"No"_s;
    if (code <= 2)
        return u"ファイル名"_s;
    if (code <= 4)
        return u"フォルダ名"_s;
    if (code <= 8)
        return u"ファイルパス"_s;
    if (code <= 14)
        return u"サイズ"_s;
    if (code <= 17)
        return u"更新日時"_s;
    return {};
}

QString FileListItems::F_SheetHeaderName(int code)
{
    if (code >= 5 && code <= 8)
        return u"フルパス"_s;
    return F_HeaderName(code);
}

int FileListItems::F_SheetWidth(int code)
{
    if (code == 0)
        return 5;
    if (code <= 4)
        return 20;
    if (code <= 8)
        return 40;
    if (code <= 14)
        return 12;
    return 18;
}

QString FileListItems::F_Grouped(qint64 value)
{
    // Groups the magnitude in threes from the right, so 1234567 gives "1,234,567", and then puts
    // the sign back in front.
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}

namespace {

QString padded(const QString& text, int width)
{
    // Pads on the left up to width and never cuts a longer text.
    return text.size() < width ? QString(width - text.size(), u' ') + text : text;
}

} // namespace

QString FileListItems::F_BytesText(qint64 length, int width)
{
    return padded(F_Grouped(length) + u"BT"_s, width);
}

QString FileListItems::F_AdaptiveText(qint64 length, int width)
{
    static constexpr qint64 kKB = 1024;
    static constexpr qint64 kMB = kKB * 1024;
    static constexpr qint64 kGB = kMB * 1024;
    if (length < kKB)
        return F_BytesText(length, width);
    const qint64 unit = length < kMB ? kKB : length < kGB ? kMB : kGB;
    const QString suffix = unit == kKB ? u"KB"_s : unit == kMB ? u"MB"_s : u"GB"_s;
    // Tenths rounded half up from exact integers, so no binary fraction tips a value over.
    const qint64 tenths = (length * 10 + unit / 2) / unit;
    const QString text = F_Grouped(tenths / 10) + u'.' + QString::number(tenths % 10) + suffix;
    return padded(text, width);
}

QString FileListItems::F_Number(qsizetype index, qsizetype count)
{
    const qsizetype digits = QString::number(count).size();
    // Zero-pads the 1-based index to the digit count of count, so index 4 of 120 gives "005".
    return QString::number(index + 1).rightJustified(digits, u'0');
}
