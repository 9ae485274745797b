#pragma once

#include <QString>
#include <QStringView>

class IClock;
class QDateTime;

// The editor's bulk conversions and the texts its insertions put in, as pure text functions, so
// the bulk rename converts names by exactly the same rules.
//
// Numbering: a conversion's number is 1-18, the position of its item in the "一括変換" menu
// plus 1. Characters a rule has no mapping for pass unchanged. The per-line rules split at line
// breaks (LF, with CR LF kept as a pair), treat each line alone and put the same breaks back; the
// empty piece after a final line break is not a line and stays empty, so a selection of whole
// lines never reaches into the line after it.
//
// The kana rules only produce characters code page 932 holds, so converted text can always be
// saved in it: a half-width kana with a mark that has no one-character form there (ﾜﾞ) becomes
// the kana and the full-width mark, and ヴ, ヵ and ヶ stay katakana. The case rules likewise keep
// a character whose other case code page 932 lacks (Å stays Å), and map one character to one.
namespace modConvert {

inline constexpr int ConversionCount = 18;

// The caption of conversion `no` in the menu ("半角→全角(&A)" ...); empty outside 1-18.
QString caption(int no);
// Rules 15 and 16 ask for a string, rules 17 and 18 for a number of characters.
bool asksForText(int no);
bool asksForCount(int no);
// The label and title of the input box those rules show; empty for the other rules.
QString inputPrompt(int no);
QString inputTitle(int no);
// The answer of the count box as a count: read as a number (full-width digits too) and rounded
// to an integer, half to even; 0 for an empty answer or one that holds no number.
int readCount(const QString& answer);

// Conversion `no` of `text`. `addition` is the string of rules 15/16, `count` the number of
// rules 17/18; both are ignored by the other rules. A number outside 1-18 returns the text.
QString convert(int no, const QString& text, const QString& addition = {}, int count = 0);

// The single rules, by number.
QString halfToFull(QStringView text);            // 1
QString fullToHalf(QStringView text);            // 2
QString hiraganaToKatakana(QStringView text);    // 3
QString katakanaToHiragana(QStringView text);    // 4
QString toUpper(QStringView text);               // 5
QString toLower(QStringView text);               // 6
QString capitalizeWords(QStringView text);       // 7
QString halfKanaToFull(QStringView text);        // 8
QString lowerLettersToFull(QStringView text);    // 9
QString upperLettersToFull(QStringView text);    // 10
QString digitsToFull(QStringView text);          // 11
QString trimLineStarts(QStringView text);        // 12
QString trimLineEnds(QStringView text);          // 13
QString trimLines(QStringView text);             // 14
QString prependToLines(QStringView text, const QString& addition);   // 15
QString appendToLines(QStringView text, const QString& addition);    // 16
QString cutLineStarts(QStringView text, int count);                  // 17
QString cutLineEnds(QStringView text, int count);                    // 18

// Blanks for rules 12-14: the ASCII blank, TAB and the full-width blank U+3000.
bool isBlank(QChar c);

// The insertions. The date and time as "yyyy/mm/dd hh:mm:ss" (24-hour, zero-padded).
QString dateTimeText(const QDateTime& when);
QString dateTimeText(const IClock& clock);
QString tabText();
// The 3 x 3 ruled table, ten lines each ending in CR LF, in thin or heavy lines.
QString ruledTable(bool heavy);

// Size of a text as the editor saves it: code page 932 bytes, each line break as CR LF.
qsizetype textBytes(QStringView text);
inline constexpr qsizetype SizeLimit = 65536;
// The editor's size question, opened by `openingWords` ("変換後の", "挿入後の"), when the text
// already holds SizeLimit bytes or more, so any lengthening goes past the limit; else empty.
QString sizeLimitMessage(const QString& openingWords, QStringView text);
// The same question when an edit takes a text under the limit (so sizeLimitMessage was silent)
// from `bytesBefore` to `bytesAfter` bytes, past SizeLimit; else empty. Catches a text under the
// limit that a conversion would double.
QString growthLimitMessage(const QString& openingWords, qsizetype bytesBefore, qsizetype bytesAfter);

}  // namespace modConvert
