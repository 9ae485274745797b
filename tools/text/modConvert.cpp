#include "tools/text/modConvert.h"

#include "common/clsString.h"
#include "platform/Cp932.h"
#include "platform/IClock.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace modConvert {

namespace {

// Full-width forms of the half-width katakana block U+FF61-U+FF9F, in code order. The marks map
// to the spacing marks ゛ and ゜, the forms code page 932 holds.
constexpr std::array<char16_t, 63> fullOfHalfKana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ',
    u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ',
    u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ',
    u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ',
    u'ン', u'゛', u'゜'};

constexpr char16_t halfKanaFirst = 0xFF61;
constexpr char16_t halfKanaLast = 0xFF9F;
constexpr char16_t halfVoicedMark = 0xFF9E;      // ﾞ
constexpr char16_t halfSemiVoicedMark = 0xFF9F;  // ﾟ

bool isHalfKana(char16_t c)
{
    return c >= halfKanaFirst && c <= halfKanaLast;
}

char16_t fullOfHalf(char16_t c)
{
    return fullOfHalfKana[c - halfKanaFirst];
}

// Katakana whose voiced form is the next code point: カ..ト and ハ..ホ.
bool takesVoicedMark(char16_t kana)
{
    static constexpr char16_t bases[] = {u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ',
                                         u'タ', u'チ', u'ツ', u'テ', u'ト', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ'};
    for (char16_t b : bases)
        if (b == kana)
            return true;
    return false;
}

bool takesSemiVoicedMark(char16_t kana)
{
    return kana == u'ハ' || kana == u'ヒ' || kana == u'フ' || kana == u'ヘ' || kana == u'ホ';
}

// The one full-width character a half-width kana and the mark after it make, or 0 when code
// page 932 has none (ﾜﾞ, ｱﾟ).
char16_t composeHalfKana(char16_t kana, char16_t mark)
{
    const char16_t full = fullOfHalf(kana);
    if (mark == halfVoicedMark) {
        if (full == u'ウ')
            return u'ヴ';
        return takesVoicedMark(full) ? char16_t(full + 1) : 0;
    }
    return takesSemiVoicedMark(full) ? char16_t(full + 2) : 0;
}

// Appends the full-width form of the half-width kana at text[i]; returns how many characters it
// used (2 when the next one is a mark that joined it).
qsizetype appendFullKana(QString& out, QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    const bool markFollows = i + 1 < text.size()
        && (text[i + 1].unicode() == halfVoicedMark || text[i + 1].unicode() == halfSemiVoicedMark);
    if (!markFollows) {
        out += QChar(fullOfHalf(c));
        return 1;
    }
    const char16_t mark = text[i + 1].unicode();
    const char16_t composed = composeHalfKana(c, mark);
    if (composed) {
        out += QChar(composed);
    } else {
        out += QChar(fullOfHalf(c));
        out += QChar(fullOfHalf(mark));
    }
    return 2;
}

// The half-width spelling of a full-width katakana or Japanese punctuation mark: one or two
// characters, or empty when it has none (ヮ, ヰ, ヵ ...).
QString halfOfFullKana(char16_t c)
{
    if (c == u'゛' || c == 0x3099)
        return QString(QChar(halfVoicedMark));
    if (c == u'゜' || c == 0x309A)
        return QString(QChar(halfSemiVoicedMark));
    if (c == u'ヴ')
        return u"ｳﾞ"_s;
    if (c == u'ヷ')
        return u"ﾜﾞ"_s;
    if (c == u'ヺ')
        return u"ｦﾞ"_s;
    for (char16_t h = halfKanaFirst; h < halfVoicedMark; ++h) {
        const char16_t full = fullOfHalf(h);
        if (full == c)
            return QString(QChar(h));
        if (takesVoicedMark(full) && c == full + 1)
            return QString(QChar(h)) + QChar(halfVoicedMark);
        if (takesSemiVoicedMark(full) && c == full + 2)
            return QString(QChar(h)) + QChar(halfSemiVoicedMark);
    }
    return {};
}

// The half-width spellings of U+3000-U+30FF, built once; empty where there is none.
const std::array<QString, 256>& halfOfJapaneseBlock()
{
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = halfOfFullKana(char16_t(0x3000 + i));
        return t;
    }();
    return table;
}

constexpr char16_t wideOffset = 0xFEE0;  // U+FF01 - '!'

bool isPrintableAscii(char16_t c)
{
    return c >= 0x21 && c <= 0x7E;
}

// Widens every character in [first, last] and copies the rest.
QString widenRange(QStringView text, char16_t first, char16_t last)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        *dst++ = (c >= first && c <= last) ? QChar(char16_t(c + wideOffset)) : ch;
    }
    return out;
}

// Maps single characters; `map` returns the character itself for those it leaves alone.
template <typename Map>
QString mapEach(QStringView text, Map map)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const QChar ch : text)
        *dst++ = QChar(map(ch.unicode()));
    return out;
}

// Applies `perLine` to every line of `text`; the breaks (LF or CR LF) are kept as they were and
// the empty piece after a final break is left alone.
template <typename PerLine>
QString mapLines(QStringView text, PerLine perLine)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (true) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0) {
            if (start < text.size() || start == 0)
                out += perLine(text.mid(start));
            return out;
        }
        const qsizetype end = (lf > start && text[lf - 1] == u'\r') ? lf - 1 : lf;
        out += perLine(text.mid(start, end - start));
        out += text.mid(end, lf + 1 - end);
        start = lf + 1;
    }
}

qsizetype firstNonBlank(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    return i;
}

qsizetype endOfNonBlank(QStringView line)
{
    qsizetype i = line.size();
    while (i > 0 && isBlank(line[i - 1]))
        --i;
    return i;
}

// Characters are counted as code points, so a cut never splits a surrogate pair.
qsizetype codePointCount(QStringView s)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()))
            ++n;
    return n;
}

// The offset in UTF-16 units after the first `points` code points.
qsizetype offsetOfCodePoint(QStringView s, qsizetype points)
{
    qsizetype i = 0;
    while (points > 0 && i < s.size()) {
        i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
        --points;
    }
    return i;
}

// Inside a word: cased letters, digits, combining marks and apostrophes ("don't" stays one
// word). Kana and kanji have no case and end a word, so "日本語abc" gives "日本語Abc".
bool continuesWord(char32_t c)
{
    if (c == u'\'' || c == 0x2019 || c == 0xFF07)
        return true;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Number_DecimalDigit:
        return true;
    default:
        return false;
    }
}

QString fromCodePoint(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// A case mapping, one character for one. Of all the characters code page 932 holds, only the
// Angstrom sign maps to one it lacks (its lower case å); it stays as it is, so the text can still
// be saved.
char32_t caseMapped(char32_t c, char32_t mapped)
{
    return c == 0x212B ? c : mapped;
}

template <typename PerCharacter>
QString mapCodePoints(QStringView text, PerCharacter perCharacter)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const char32_t mapped = perCharacter(c);
        if (mapped == c)
            out += text.mid(i, units);
        else
            out += fromCodePoint(mapped);
        i += units;
    }
    return out;
}

QString sizeQuestion(const QString& openingWords)
{
    return openingWords + u"ファイルサイズが最大値64KBを越えるかもしれません。\r\n"
                          u"それでもよいですか？\r\n(オバーした部分の文字列が消去されます)"_s;
}

}  // namespace

QString caption(int no)
{
    static const char16_t* const captions[ConversionCount] = {
        u"半角→全角(&A)",
        u"全角→半角(&B)",
        u"ひらがな→カタカナ(&C)",
        u"カタカナ→ひらがな(&D)",
        u"小文字→大文字(&E)",
        u"大文字→小文字(&F)",
        u"各単語先頭文字を大文字化(&G)",
        u"半角カナ→全角カナ(&H)",
        u"半角英小文字→全角英小文字(&I)",
        u"半角英大文字→全角英大文字(&J)",
        u"半角数字→全角数字(&K)",
        u"行ごとに左の空白削除(&L)",
        u"行ごとに右の空白削除(&M)",
        u"行ごとに左右の空白削除(&N)",
        u"行ごとに左に指定文字列追加(&O)",
        u"行ごとに右に指定文字列追加(&P)",
        u"行ごとに指定数、左の文字列削除(&Q)",
        u"行ごとに指定数、右の文字列削除(&R)",
    };
    return no >= 1 && no <= ConversionCount ? QString::fromUtf16(captions[no - 1]) : QString();
}

bool asksForText(int no)
{
    return no == 15 || no == 16;
}

bool asksForCount(int no)
{
    return no == 17 || no == 18;
}

QString inputPrompt(int no)
{
    if (asksForText(no))
        return u"指定文字列を入力してください。\r\n(空のままだと中止します)"_s;
    if (asksForCount(no))
        return u"削除する文字数を入力してください。\r\n(空・数字以外だと中止します)"_s;
    return {};
}

QString inputTitle(int no)
{
    if (asksForText(no))
        return u"指定文字列"_s;
    if (asksForCount(no))
        return u"指定数"_s;
    return {};
}

int readCount(const QString& answer)
{
    // An input method left on full width types "３"; it means the same number.
    const double number = clsString().F_StrToNumber(fullToHalf(answer));
    if (!std::isfinite(number))
        return 0;
    constexpr double limit = std::numeric_limits<int>::max();
    return int(std::nearbyint(std::clamp(number, -limit, limit)));
}

QString convert(int no, const QString& text, const QString& addition, int count)
{
    switch (no) {
    case 1: return halfToFull(text);
    case 2: return fullToHalf(text);
    case 3: return hiraganaToKatakana(text);
    case 4: return katakanaToHiragana(text);
    case 5: return toUpper(text);
    case 6: return toLower(text);
    case 7: return capitalizeWords(text);
    case 8: return halfKanaToFull(text);
    case 9: return lowerLettersToFull(text);
    case 10: return upperLettersToFull(text);
    case 11: return digitsToFull(text);
    case 12: return trimLineStarts(text);
    case 13: return trimLineEnds(text);
    case 14: return trimLines(text);
    case 15: return prependToLines(text, addition);
    case 16: return appendToLines(text, addition);
    case 17: return cutLineStarts(text, count);
    case 18: return cutLineEnds(text, count);
    default: return text;
    }
}

QString halfToFull(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (isHalfKana(c)) {
            i += appendFullKana(out, text, i);
            continue;
        }
        if (c == u' ')
            out += QChar(0x3000);
        else if (isPrintableAscii(c))
            out += QChar(char16_t(c + wideOffset));
        else
            out += text[i];
        ++i;
    }
    return out;
}

QString fullToHalf(QStringView text)
{
    const auto& japanese = halfOfJapaneseBlock();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - wideOffset));
        } else if (c == 0x3000) {
            out += u' ';
        } else if (c > 0x3000 && c <= 0x30FF && !japanese[c - 0x3000].isEmpty()) {
            out += japanese[c - 0x3000];
        } else {
            out += ch;
        }
    }
    return out;
}

QString hiraganaToKatakana(QStringView text)
{
    return mapEach(text, [](char16_t c) -> char16_t {
        if ((c >= u'ぁ' && c <= 0x3096) || c == u'ゝ' || c == u'ゞ')
            return char16_t(c + 0x60);
        return c;
    });
}

QString katakanaToHiragana(QStringView text)
{
    // ヴ, ヵ and ヶ stay: code page 932 has no ゔ, ゕ or ゖ, and ヶ is a counter ("一ヶ月"), not a kana.
    return mapEach(text, [](char16_t c) -> char16_t {
        if ((c >= u'ァ' && c <= u'ン') || c == u'ヽ' || c == u'ヾ')
            return char16_t(c - 0x60);
        return c;
    });
}

QString toUpper(QStringView text)
{
    return mapCodePoints(text, [](char32_t c) { return caseMapped(c, QChar::toUpper(c)); });
}

QString toLower(QStringView text)
{
    return mapCodePoints(text, [](char32_t c) { return caseMapped(c, QChar::toLower(c)); });
}

QString capitalizeWords(QStringView text)
{
    bool inWord = false;
    return mapCodePoints(text, [&inWord](char32_t c) {
        const bool cased = QChar::isLower(c) || QChar::isUpper(c) || QChar::isTitleCase(c);
        const char32_t mapped = cased ? caseMapped(c, inWord ? QChar::toLower(c) : QChar::toTitleCase(c)) : c;
        inWord = continuesWord(c);
        return mapped;
    });
}

QString halfKanaToFull(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // Code page 932 codes 166-223 (ｦ to ﾟ); the punctuation ｡｢｣､･ (161-165) stays.
        if (text[i].unicode() >= u'ｦ' && text[i].unicode() <= halfKanaLast) {
            i += appendFullKana(out, text, i);
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

QString lowerLettersToFull(QStringView text)
{
    return widenRange(text, u'a', u'z');
}

QString upperLettersToFull(QStringView text)
{
    return widenRange(text, u'A', u'Z');
}

QString digitsToFull(QStringView text)
{
    return widenRange(text, u'0', u'9');
}

QString trimLineStarts(QStringView text)
{
    return mapLines(text, [](QStringView line) { return line.mid(firstNonBlank(line)); });
}

QString trimLineEnds(QStringView text)
{
    return mapLines(text, [](QStringView line) { return line.left(endOfNonBlank(line)); });
}

QString trimLines(QStringView text)
{
    return mapLines(text, [](QStringView line) {
        const qsizetype start = firstNonBlank(line);
        return line.mid(start, std::max<qsizetype>(endOfNonBlank(line) - start, 0));
    });
}

QString prependToLines(QStringView text, const QString& addition)
{
    return mapLines(text, [&](QStringView line) { return QString(addition).append(line); });
}

QString appendToLines(QStringView text, const QString& addition)
{
    return mapLines(text, [&](QStringView line) { return line.toString() + addition; });
}

QString cutLineStarts(QStringView text, int count)
{
    if (count <= 0)
        return text.toString();
    return mapLines(text, [count](QStringView line) { return line.mid(offsetOfCodePoint(line, count)); });
}

QString cutLineEnds(QStringView text, int count)
{
    if (count <= 0)
        return text.toString();
    return mapLines(text, [count](QStringView line) {
        const qsizetype keep = std::max<qsizetype>(codePointCount(line) - count, 0);
        return line.left(offsetOfCodePoint(line, keep));
    });
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

QString dateTimeText(const QDateTime& when)
{
    return when.toString(u"yyyy/MM/dd HH:mm:ss"_s);
}

QString dateTimeText(const IClock& clock)
{
    return dateTimeText(clock.now());
}

QString tabText()
{
    return u"\t"_s;
}

QString ruledTable(bool heavy)
{
    const QString top = heavy ? u"┏━━━┳━━━┳━━━┓"_s : u"┌───┬───┬───┐"_s;
    const QString cells = heavy ? u"┃　　　┃　　　┃　　　┃"_s : u"│　　　│　　　│　　　│"_s;
    const QString middle = heavy ? u"┣━━━╋━━━╋━━━┫"_s : u"├───┼───┼───┤"_s;
    const QString bottom = heavy ? u"┗━━━┻━━━┻━━━┛"_s : u"└───┴───┴───┘"_s;
    const QString crlf = u"\r\n"_s;
    const QString row = cells + crlf + cells + crlf;
    return top + crlf + row + middle + crlf + row + middle + crlf + row + bottom + crlf;
}

qsizetype textBytes(QStringView text)
{
    qsizetype bytes = Cp932::byteWidth(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            ++bytes;
    return bytes;
}

QString sizeLimitMessage(const QString& openingWords, QStringView text)
{
    return textBytes(text) >= SizeLimit ? sizeQuestion(openingWords) : QString();
}

QString growthLimitMessage(const QString& openingWords, qsizetype bytesBefore, qsizetype bytesAfter)
{
    return bytesBefore < SizeLimit && bytesAfter > SizeLimit ? sizeQuestion(openingWords) : QString();
}

}  // namespace modConvert
