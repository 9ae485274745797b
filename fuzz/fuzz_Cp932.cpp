// Arbitrary bytes go through the code page 932 codec twice: once as bytes to decode, once as
// UTF-16 code units to encode. Any broken property aborts with a message.

#include "platform/Cp932.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The property name is printed before abort() so it shows up in the fuzzer's crash log, and
// abort() makes the fuzzer keep the input as a failing case.
void require(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

bool isLeadByte(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(uint8_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Characters in the bytes: a lead byte with its trail is one, any other byte is one on its own.
qsizetype characterCount(const uint8_t* data, size_t size)
{
    qsizetype count = 0;
    // A lead byte followed by a trail byte is one character, and every other byte is one on its
    // own. For example, 81 40 41 gives 2, 81 20 gives 2 because 20 is no trail byte, and a lone 81
    // at the end gives 1.
    for (size_t i = 0; i < size; ++i, ++count) {
        if (isLeadByte(data[i]) && i + 1 < size && isTrailByte(data[i + 1]))
            ++i;
    }
    return count;
}

// The JIS forms the codec writes as their code page 932 twins, as the twins read back.
QString withTwins(QString text)
{
    static constexpr char16_t kForms[][2] = {
        {0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D}, {0x2014, 0x2015},
        {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2},
    };
    for (const auto& form : kForms)
        text.replace(QChar(form[0]), QChar(form[1]));
    return text;
}

void checkDecoding(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const Cp932::Decoded decoded = Cp932::decode(bytes);
    // Each counted character, broken ones included, must become exactly one UTF-16 code unit. So
    // the decoder may produce no surrogate pairs and must turn an undecodable byte or pair into a
    // single unit.
    require(decoded.text.size() == characterCount(data, size), "one code unit per character");
    require(Cp932::toUnicode(bytes) == decoded.text, "toUnicode reads as decode does");
    // A failed decode must show at least one replacement character, and only input that decoded
    // cleanly goes on to the round trip.
    if (!decoded.ok) {
        require(decoded.text.contains(QChar::ReplacementCharacter), "errors are visible");
        return;
    }
    const Cp932::Encoded encoded = Cp932::encode(decoded.text);
    require(encoded.ok, "decoded text encodes");
    require(encoded.bytes.size() == Cp932::byteWidth(decoded.text), "byte width is the encoded size");
    require(Cp932::fromUnicodeLossy(decoded.text) == encoded.bytes, "lossy agrees when nothing is lost");
    const Cp932::Decoded again = Cp932::decode(encoded.bytes);
    require(again.ok && again.text == decoded.text, "decoded text reads back the same");
}

void checkEncoding(const uint8_t* data, size_t size)
{
    // The input's raw bytes become size/2 code units in host byte order, so lone surrogates and
    // every other value reach the encoder. With 5 bytes, 2 units are built from 4 bytes and the
    // last byte is left out.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    const Cp932::Encoded encoded = Cp932::encode(text);
    const QByteArray lossy = Cp932::fromUnicodeLossy(text);
    // Even text that the strict encoder refuses must give lossy bytes that decode without error.
    require(Cp932::decode(lossy).ok, "lossy output is always valid code page 932");
    if (encoded.ok) {
        require(encoded.badIndex == -1 && encoded.badCharacter.isEmpty(), "no report on success");
        require(encoded.bytes == lossy, "lossy agrees when nothing is lost");
        require(encoded.bytes.size() == Cp932::byteWidth(text), "byte width is the encoded size");
        const Cp932::Decoded back = Cp932::decode(encoded.bytes);
        // The JIS forms read back as their twins, so the result is compared with withTwins(text)
        // rather than with text.
        require(back.ok && back.text == withTwins(text), "encoded text reads back, JIS forms as twins");
        return;
    }
    require(encoded.bytes.isEmpty(), "no bytes, let alone FC FC, for a refused text");
    // A refusal must point at the first refused character. It lies inside the text, matches the
    // text there, is one or two code units long, everything before it encodes, and it is refused
    // on its own.
    require(encoded.badIndex >= 0 && encoded.badIndex < text.size(), "bad index inside the text");
    require(text.sliced(encoded.badIndex).startsWith(encoded.badCharacter), "bad character is at the index");
    require(!encoded.badCharacter.isEmpty() && encoded.badCharacter.size() <= 2, "bad character is one");
    require(Cp932::encode(text.first(encoded.badIndex)).ok, "everything before it encodes");
    require(!Cp932::encode(encoded.badCharacter).ok, "the character itself is refused");
}

}  // namespace

// Both checks get the same bytes. The function always returns 0, and a broken property ends the
// run through abort().
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkDecoding(data, size);
    checkEncoding(data, size);
    return 0;
}
