/*
 * Detects and converts text in three encodings: UTF-8 with a byte-order mark, UTF-8 without one,
 * and Shift_JIS (CP932, handed to Cp932). Detection checks for the mark, then tries strict UTF-8
 * on non-ASCII bytes, and otherwise falls back to CP932, so pure ASCII counts as CP932. decode()
 * reuses the text made while detecting rather than decoding twice. encode() refuses lone
 * surrogates itself before Qt can replace them.
 */
#include "platform/TextCodec.h"

#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView kBom("\xEF\xBB\xBF", 3);

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
}

// Strict: overlong forms, encoded surrogates and a cut sequence at the end are errors. A
// byte-order mark among the bytes is text, never skipped.
bool decodeUtf8(QByteArrayView bytes, QString& text)
{
    // Stateless makes each call stand alone, so bytes cut off at the end count as an error instead
    // of being held back for more input.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                                       | QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

qsizetype firstLoneSurrogate(QStringView text)
{
    // A valid pair is stepped over as one unit. For D83D DE00 the result is -1, for a lone DE00 at
    // index 0 it is 0, and a high surrogate at the very end returns its own index.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return i;
    }
    return -1;
}

TextCodec::Encoded encodeUtf8(QStringView text, QByteArrayView prefix)
{
    TextCodec::Encoded result;
    const qsizetype bad = firstLoneSurrogate(text);
    if (bad >= 0) {
        // Qt would write U+FFFD in its place and carry on.
        result.ok = false;
        result.badIndex = bad;
        result.badCharacter = text.sliced(bad, 1).toString();
        return result;
    }
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // For Utf8Bom the prefix is the three-byte mark, and for plain UTF-8 it is empty.
    result.bytes = prefix.toByteArray() + QByteArray(encoder.encode(text));
    return result;
}

TextCodec::Encoded encodeCp932(QStringView text)
{
    Cp932::Encoded cp932 = Cp932::encode(text);
    TextCodec::Encoded result;
    result.bytes = std::move(cp932.bytes);
    result.ok = cp932.ok;
    result.badIndex = cp932.badIndex;
    result.badCharacter = std::move(cp932.badCharacter);
    return result;
}

// Telling UTF-8 means decoding it, so the text is kept for a caller that wants it.
TextEncoding detectKeepingUtf8(QByteArrayView bytes, QString& utf8Text)
{
    if (bytes.startsWith(kBom))
        return TextEncoding::Utf8Bom;
    // ASCII is excluded first, so "abc" comes back as CP932. Any invalid UTF-8 also falls to
    // CP932, whether or not it is valid CP932.
    if (!isAscii(bytes) && decodeUtf8(bytes, utf8Text))
        return TextEncoding::Utf8;
    return TextEncoding::Cp932;
}

}  // namespace

TextEncoding TextCodec::detect(QByteArrayView bytes)
{
    QString ignored;
    return detectKeepingUtf8(bytes, ignored);
}

TextCodec::Decoded TextCodec::decode(QByteArrayView bytes)
{
    Decoded result;
    // When UTF-8 was detected, the strict decode has already succeeded and filled result.text.
    result.encoding = detectKeepingUtf8(bytes, result.text);
    if (result.encoding == TextEncoding::Utf8)
        return result;
    return decode(bytes, result.encoding);
}

TextCodec::Decoded TextCodec::decode(QByteArrayView bytes, TextEncoding encoding)
{
    Decoded result;
    result.encoding = encoding;
    switch (encoding) {
    case TextEncoding::Cp932: {
        Cp932::Decoded cp932 = Cp932::decode(bytes);
        result.text = std::move(cp932.text);
        result.ok = cp932.ok;
        break;
    }
    case TextEncoding::Utf8Bom:
        // The mark is removed only when it is there, so Utf8Bom asked for on unmarked bytes still
        // decodes them.
        if (bytes.startsWith(kBom))
            bytes = bytes.sliced(kBom.size());
        result.ok = decodeUtf8(bytes, result.text);
        break;
    case TextEncoding::Utf8:
        result.ok = decodeUtf8(bytes, result.text);
        break;
    }
    return result;
}

TextCodec::Encoded TextCodec::encode(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932: return encodeCp932(text);
    case TextEncoding::Utf8: return encodeUtf8(text, {});
    case TextEncoding::Utf8Bom: return encodeUtf8(text, kBom);
    }
    // Reached only for a value outside the enum, which gives a default Encoded.
    return {};
}

QString TextCodec::name(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932: return u"Shift_JIS"_s;
    case TextEncoding::Utf8: return u"UTF-8"_s;
    case TextEncoding::Utf8Bom: return u"UTF-8 (BOM)"_s;
    }
    return {};
}
