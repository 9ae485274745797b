/*
 * Builds the new file names of the rename tool from the chosen mode and options. F_NewName splits
 * a name into base and extension, makes the number from the start plus the item's index with a
 * fixed or automatic digit count, and joins the parts. The special mode goes through F_SpecialName
 * instead, which converts the base (and, for two entries, the extension) and then swaps reserved
 * characters in the base for full-width ones. The positions 0 to 12 of specialNames are the entry
 * numbers that switch uses, in the same order.
 */
#include "tools/rename/ReNameNaming.h"

#include "common/clsString.h"
#include "platform/Cp932.h"
#include "tools/text/modConvert.h"

using namespace Qt::StringLiterals;

QStringList ReNameNaming::modeNames()
{
    return {u"文字列 ＋ 連番"_s, u"連番 ＋ 文字列"_s, u"文字列 ＋ 元ファイル名"_s, u"元ファイル名 ＋ 文字列"_s,
            u"ファイル名文字列置換"_s, u"拡張子のみ変換"_s, u"ファイル名特殊変換"_s};
}

QStringList ReNameNaming::specialNames()
{
    return {u"半角を全角に"_s, u"全角を半角に"_s, u"ひらがなをカタカナに"_s, u"カタカナをひらがなに"_s,
            u"名前を大文字に"_s, u"名前を大文字に(拡張子含む)"_s, u"名前を小文字に"_s,
            u"名前を小文字に(拡張子含む)"_s, u"名前の先頭のみ大文字に"_s, u"半角カナを全角カナに"_s,
            u"半角英小字を全角英小字に"_s, u"半角英大字を全角カ英大字に"_s, u"半角数字を全角数字に"_s,
            u"文字化けした名前をShift_JISとして読む"_s};
}

QStringList ReNameNaming::digitNames()
{
    return {u"Auto"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
}

std::optional<int> ReNameNaming::F_ParseStart(const QString& text)
{
    QString digits = text;
    digits.remove(u',');
    digits = digits.trimmed();
    // Commas are removed first, so "1,000" reads as 1000; at most nine digits keeps toInt within
    // int, and a sign or any other character rejects the text.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (const QChar c : std::as_const(digits))
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits.toInt();
}

int ReNameNaming::F_AutoDigits(qsizetype count, int start)
{
    const qint64 a = qint64(count) + start;
    // The bound is start plus count: 9 files from 1 give 10, one digit for 1 to 9; 10 files from 1
    // give 11, two digits for 1 to 10. More than 100 always gives 3.
    if (a <= 10)
        return 1;
    if (a <= 100)
        return 2;
    return 3;
}

bool ReNameNaming::F_DigitsTooFew(const Options& options, qsizetype count)
{
    // Automatic (0) is never too few; a fixed count is too few when it is below what the automatic
    // rule would pick.
    return options.digits != 0 && options.digits < F_AutoDigits(count, options.start);
}

QString ReNameNaming::F_Number(int number, int digits)
{
    // rightJustified pads but does not cut, so 123 with two digits stays "123".
    return QString::number(number).rightJustified(digits, u'0');
}

QString ReNameNaming::F_Base(const QString& name)
{
    return clsString().F_GetNoExtension(name);
}

QString ReNameNaming::F_Extension(const QString& name)
{
    return clsString().F_GetExtension(name);
}

// An empty extension gives no dot at all: the trailing dot the older file systems dropped by
// themselves would stay on Linux.
QString ReNameNaming::joined(const QString& part, const QString& extension)
{
    return extension.isEmpty() ? part : part + u'.' + extension;
}

QString ReNameNaming::F_NewName(const Options& options, const ReNameItem& item, qsizetype index, qsizetype count)
{
    if (options.mode == Special)
        return F_SpecialName(options.special, item);
    const QString base = F_Base(item.name);
    // Extension-only mode always takes the typed extension; other modes take it only when it is
    // not blank, and otherwise keep each file's own.
    const QString extension = (options.mode == ExtensionOnly || !options.extension.trimmed().isEmpty())
                                  ? options.extension : F_Extension(item.name);
    const int digits = options.digits != 0 ? options.digits : F_AutoDigits(count, options.start);
    // The first item gets the start number, each later one the start plus its index.
    const QString number = F_Number(options.start + int(index), digits);
    switch (options.mode) {
    case TextNumber: return joined(options.text + number, extension);
    case NumberText: return joined(number + options.text, extension);
    case TextName: return joined(options.text + base, extension);
    case NameText: return joined(base + options.text, extension);
    case Replace: {
        QString part = base;
        // The search text is replaced in the base only, ignoring case; the extension is left as
        // chosen above.
        return joined(part.replace(options.search, options.text, Qt::CaseInsensitive), extension);
    }
    // Extension-only mode lands here: the base is kept and joined to the new extension.
    default: return joined(base, extension);
    }
}

QString ReNameNaming::F_SpecialName(int entry, const ReNameItem& item)
{
    // A name that was valid keeps its text; an invalid one is read from its bytes as code page
    // 932, and keeps its shown name when that reading fails.
    if (entry == kSpecialCp932) {
        if (item.valid)
            return item.name;
        const Cp932::Decoded decoded = Cp932::decode(item.raw);
        return decoded.ok ? decoded.text : item.name;
    }
    QString base = F_Base(item.name);
    QString extension = F_Extension(item.name);
    switch (entry) {
    case 0: base = modConvert::halfToFull(base); break;
    case 1: base = modConvert::fullToHalf(base); break;
    case 2: base = modConvert::hiraganaToKatakana(base); break;
    case 3: base = modConvert::katakanaToHiragana(base); break;
    case 4: base = modConvert::toUpper(base); break;
    case 5: base = modConvert::toUpper(base); extension = modConvert::toUpper(extension); break;
    case 6: base = modConvert::toLower(base); break;
    case 7: base = modConvert::toLower(base); extension = modConvert::toLower(extension); break;
    case 8: base = modConvert::capitalizeWords(base); break;
    case 9: base = modConvert::halfKanaToFull(base); break;
    case 10: base = modConvert::lowerLettersToFull(base); break;
    case 11: base = modConvert::upperLettersToFull(base); break;
    case 12: base = modConvert::digitsToFull(base); break;
    default: break;
    }
    static const struct { char16_t narrow; char16_t wide; } kReserved[] = {
        {u'/', u'／'}, {u'\\', u'￥'}, {u':', u'：'}, {u';', u'；'}, {u'*', u'＊'},
        {u',', u'，'}, {u'?', u'？'}, {u'<', u'＜'}, {u'>', u'＞'}, {u'|', u'｜'},
    };
    // Only the base is checked for these characters; the extension is joined as it is.
    for (const auto& r : kReserved)
        base.replace(QChar(r.narrow), QChar(r.wide));
    return joined(base, extension);
}
