#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace {

// ICU's name for the Windows table; glibc's "SHIFT_JIS" would be the JIS one.
constexpr char kIcuName[] = "windows-31j";

// Without ICU every text would read as empty and write as nothing: better to stop at once.
void requireConverter(const QStringConverter& converter)
{
    if (!converter.isValid())
        qFatal("Qt was built without the ICU converter \"%s\"; code page 932 is unavailable", kIcuName);
}

// Each conversion gets a fresh converter built in place: in Qt 6.4 resetState() leaves
// hasError() set, and a moved ICU converter never sets it again. Building one costs about
// half a microsecond.
bool icuDecode(QByteArrayView bytes, QString& text)
{
    QStringDecoder decoder(kIcuName, QStringConverter::Flag::Stateless);
    requireConverter(decoder);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool icuEncode(QStringView text, QByteArray& bytes)
{
    QStringEncoder encoder(kIcuName, QStringConverter::Flag::Stateless);
    requireConverter(encoder);
    bytes = encoder.encode(text);
    return !encoder.hasError();
}

// ICU's table keeps the IBM habit of rotating three control codes (0x1A reads as U+001C,
// 0x1C as U+007F, 0x7F as U+001A); Windows leaves them alone, and so must we.
char16_t fromIcuControl(char16_t c)
{
    switch (c) {
    case 0x1C: return 0x1A;
    case 0x7F: return 0x1C;
    case 0x1A: return 0x7F;
    default: return c;
    }
}

// Only for text ICU decoded without substituting: a substitute U+001A would be turned too.
void fixIcuControls(QString& text)
{
    for (QChar& c : text)
        c = QChar(fromIcuControl(c.unicode()));
}

struct Substitute {
    char16_t character;
    char16_t icuInput;  // what ICU must be given to write the code page 932 bytes of character
};

constexpr Substitute kSubstitutes[] = {
    // The JIS forms input methods produce, written as their code page 932 twins.
    {0x301C, 0xFF5E},  // wave dash, 0x8160
    {0x2016, 0x2225},  // double vertical line, 0x8161
    {0x2212, 0xFF0D},  // minus sign, 0x817C
    {0x2014, 0x2015},  // em dash, 0x815C
    {0x00A2, 0xFFE0},  // cent sign, 0x8191
    {0x00A3, 0xFFE1},  // pound sign, 0x8192
    {0x00AC, 0xFFE2},  // not sign, 0x81CA
    // ICU writes U+F86F as 0x8782, which reads back as U+2116: code page 932 lacks it, so
    // ICU is handed a character it refuses.
    {0xF86F, 0xFFFD},
    // The reverse of the control-code rotation.
    {0x1A, 0x1C},
    {0x1C, 0x7F},
    {0x7F, 0x1A},
};

// Low bytes of the substituted characters: one look-up rules out nearly every character, which
// keeps the scan of a long text cheap.
constexpr std::array<bool, 256> kSubstitutedLowBytes = [] {
    std::array<bool, 256> table{};
    for (const Substitute& s : kSubstitutes)
        table[s.character & 0xFF] = true;
    return table;
}();

char16_t icuInputFor(char16_t c)
{
    if (!kSubstitutedLowBytes[c & 0xFF])
        return c;
    for (const Substitute& s : kSubstitutes) {
        if (s.character == c)
            return s.icuInput;
    }
    return c;
}

// The text ICU is given: the caller's own when nothing needs mapping, else a mapped copy.
// Every mapping is one code unit to one, so indexes into it are indexes into the caller's text.
QStringView icuInput(QStringView text, QString& copy)
{
    const auto needsMapping = [](QChar c) { return icuInputFor(c.unicode()) != c.unicode(); };
    if (std::none_of(text.begin(), text.end(), needsMapping))
        return text;
    copy = text.toString();
    for (QChar& c : copy)
        c = QChar(icuInputFor(c.unicode()));
    return copy;
}

qsizetype codePointLength(QStringView text, qsizetype index)
{
    const bool pair = index + 1 < text.size() && text[index].isHighSurrogate()
                      && text[index + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

bool isOneCodePoint(QStringView text)
{
    return !text.isEmpty() && codePointLength(text, 0) == text.size();
}

// Halves a text of more than one code point without parting a surrogate pair.
qsizetype splitPoint(QStringView text)
{
    qsizetype mid = text.size() / 2;
    if (text[mid - 1].isHighSurrogate() && text[mid].isLowSurrogate())
        ++mid;
    return mid;
}

// The text is known to fail. Code page 932 has no shift state, so halves encode on their
// own and the first failing half holds the first failing character.
qsizetype locateFirstFailure(QStringView text)
{
    qsizetype offset = 0;
    QByteArray ignored;
    while (!isOneCodePoint(text)) {
        const qsizetype mid = splitPoint(text);
        if (icuEncode(text.first(mid), ignored)) {
            offset += mid;
            text = text.sliced(mid);
        } else {
            text = text.first(mid);
        }
    }
    return offset;
}

void appendLossy(QStringView text, QByteArray& out)
{
    if (text.isEmpty())
        return;
    QByteArray bytes;
    if (icuEncode(text, bytes)) {
        out += bytes;
    } else if (isOneCodePoint(text)) {
        out += '?';
    } else {
        const qsizetype mid = splitPoint(text);
        appendLossy(text.first(mid), out);
        appendLossy(text.sliced(mid), out);
    }
}

bool isLeadByte(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(uchar b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The length of the well-formed character starting at index, 0 when that byte starts none.
qsizetype wellFormedLength(QByteArrayView bytes, qsizetype index)
{
    const auto b = uchar(bytes[index]);
    if (isLeadByte(b))
        return index + 1 < bytes.size() && isTrailByte(uchar(bytes[index + 1])) ? 2 : 0;
    const bool unused = b == 0x80 || b == 0xA0 || b >= 0xFD;
    return unused ? 0 : 1;
}

// Well-formed pieces decode one code unit per character, an unassigned pair as U+FFFD.
void appendWellFormed(QByteArrayView piece, QString& text)
{
    if (piece.isEmpty())
        return;
    QString decoded;
    icuDecode(piece, decoded);
    fixIcuControls(decoded);
    text += decoded;
}

// ICU shows a byte that starts no character as U+001A, which reads as a control code and
// cannot be told from a real one. Here each such byte becomes U+FFFD instead.
QString decodeSalvaging(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype pieceStart = 0;
    qsizetype index = 0;
    while (index < bytes.size()) {
        const qsizetype length = wellFormedLength(bytes, index);
        if (length > 0) {
            index += length;
            continue;
        }
        appendWellFormed(bytes.sliced(pieceStart, index - pieceStart), text);
        text += QChar::ReplacementCharacter;
        pieceStart = ++index;
    }
    appendWellFormed(bytes.sliced(pieceStart), text);
    return text;
}

}  // namespace

Cp932::Decoded Cp932::decode(QByteArrayView bytes)
{
    Decoded result;
    if (icuDecode(bytes, result.text)) {
        fixIcuControls(result.text);
    } else {
        result.text = decodeSalvaging(bytes);
        result.ok = false;
    }
    return result;
}

Cp932::Encoded Cp932::encode(QStringView text)
{
    QString mapped;
    const QStringView input = icuInput(text, mapped);
    Encoded result;
    if (icuEncode(input, result.bytes))
        return result;
    // ICU wrote a substitute (or nothing, for a default-ignorable character) and went on.
    result.bytes.clear();
    result.ok = false;
    result.badIndex = locateFirstFailure(input);
    result.badCharacter = text.sliced(result.badIndex, codePointLength(text, result.badIndex)).toString();
    return result;
}

QString Cp932::toUnicode(QByteArrayView bytes)
{
    return decode(bytes).text;
}

QByteArray Cp932::fromUnicodeLossy(QStringView text)
{
    QString mapped;
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    appendLossy(icuInput(text, mapped), bytes);
    return bytes;
}

qsizetype Cp932::byteWidth(QStringView text)
{
    qsizetype width = 0;
    char16_t previous = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // The low half of a pair adds nothing: its high half counted the pair as one character.
        const bool pairTail = QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous);
        width += pairTail ? 0 : charByteWidth(unit);
        previous = unit;
    }
    return width;
}

qsizetype Cp932::charByteWidth(char32_t ucs)
{
    const bool halfWidthKana = ucs >= 0xFF61 && ucs <= 0xFF9F;
    return ucs < 0x80 || halfWidthKana ? 1 : 2;
}
