/*
 * Measures and wraps text by code page 932 byte width, one character at a time through stepAt.
 * stepAt reads a surrogate pair as a single two-byte step and asks Cp932 for the width of any
 * other code unit. F_LeftBytes stops before the first character that would pass the limit.
 * wrapInto instead starts a new line before that character, and F_WrapText runs it on each
 * "\n"-separated line, keeping the breaks already there.
 */
#include "tools/text/TextBytes.h"

#include "platform/Cp932.h"

namespace {

// Width of the character at `i`, and how many code units it takes (a surrogate pair is one
// character of two bytes, as Cp932 counts it).
struct Step {
    qsizetype width;
    qsizetype units;
};

Step stepAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    // A high surrogate without a following low one, or at the end of the text, is measured on its
    // own as one unit.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {2, 2};
    return {Cp932::charByteWidth(c.unicode()), 1};
}

// Appends `line` to `out` broken at `n` bytes.
void wrapInto(QString& out, QStringView line, qsizetype n)
{
    qsizetype used = 0;
    for (qsizetype i = 0; i < line.size();) {
        const Step s = stepAt(line, i);
        // The used > 0 test lets a character wider than n go onto an empty line, so the loop
        // always moves on. With n = 3, "aあい" becomes "aあ\nい": 1 + 2 fits, and 3 + 2 does not.
        if (used > 0 && used + s.width > n) {
            out.append(u'\n');
            used = 0;
        }
        out.append(line.mid(i, s.units));
        used += s.width;
        i += s.units;
    }
}

}  // namespace

qsizetype TextBytes::F_ByteLength(QStringView text)
{
    return Cp932::byteWidth(text);
}

QString TextBytes::F_LeftBytes(QStringView text, qsizetype n)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const Step s = stepAt(text, i);
        // This loop has no such allowance, so an n of 0 or below gives an empty string.
        if (used + s.width > n)
            break;
        used += s.width;
        i += s.units;
    }
    return text.left(i).toString();
}

QString TextBytes::F_WrapByBytes(QStringView line, qsizetype n)
{
    QString out;
    out.reserve(line.size() + line.size() / qMax<qsizetype>(n, 1) + 1);
    wrapInto(out, line, n);
    return out;
}

QString TextBytes::F_WrapText(QStringView text, qsizetype n)
{
    QString out;
    // Reserves for one break per n/2 characters, which is how often a text of two-byte characters
    // breaks.
    out.reserve(text.size() + text.size() / qMax<qsizetype>(n / 2, 1) + 1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        // An indexOf of -1 takes the rest of the text as the last line; an empty text wraps one
        // empty line and comes back empty.
        wrapInto(out, text.mid(start, end < 0 ? text.size() - start : end - start), n);
        if (end < 0)
            break;
        out.append(u'\n');
        start = end + 1;
    }
    return out;
}
