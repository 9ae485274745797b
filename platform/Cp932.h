#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932 as Windows defines it (0x8160 is U+FF5E, NEC and IBM extensions included).
// Decoding is stateless over a whole buffer, so a lead byte at the very end is an error.
// Encoding maps the JIS forms Linux input methods produce (U+301C, U+2016, U+2212, U+2014,
// U+00A2, U+00A3, U+00AC) to their code page 932 twins and reports any other character the
// table lacks instead of writing a substitute.
class Cp932 {
public:
    struct Decoded {
        QString text;               // a byte or pair that is no code page 932 character reads as U+FFFD
        bool ok = true;             // false when the bytes held an invalid or cut sequence
    };
    struct Encoded {
        QByteArray bytes;           // empty when !ok
        bool ok = true;
        qsizetype badIndex = -1;    // index in the text of the first character that cannot be held
        QString badCharacter;       // that character (two code units for a surrogate pair)
    };

    static Decoded decode(QByteArrayView bytes);
    static Encoded encode(QStringView text);
    // Decodes and ignores errors: for readers that must not fail (settings, help).
    static QString toUnicode(QByteArrayView bytes);
    // Encodes with each unencodable character (a lone surrogate included) replaced by "?";
    // for places that cannot refuse.
    static QByteArray fromUnicodeLossy(QStringView text);
    // Width in code page 932 bytes: half-width (ASCII, half-width kana) 1, anything else 2;
    // a surrogate pair is one character of width 2. For text that encodes, this is its size.
    static qsizetype byteWidth(QStringView text);
    static qsizetype charByteWidth(char32_t ucs);
};
