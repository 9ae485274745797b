#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The encodings our text tools read and write. Code page 932 is the system's own; UTF-8 files
// are saved back as they came, with or without the byte-order mark.
enum class TextEncoding { Cp932, Utf8, Utf8Bom };

class TextCodec {
public:
    struct Decoded {
        QString text;
        TextEncoding encoding = TextEncoding::Cp932;
        bool ok = true;             // false when the bytes were not valid in that encoding
    };
    struct Encoded {
        QByteArray bytes;           // empty when !ok
        bool ok = true;
        qsizetype badIndex = -1;    // index in the text of the first character that cannot be held
        QString badCharacter;       // that character (two code units for a surrogate pair)
    };

    // A UTF-8 byte-order mark, or valid UTF-8 holding non-ASCII bytes, is UTF-8; all else is
    // code page 932 (plain ASCII included).
    static TextEncoding detect(QByteArrayView bytes);
    // Detects, then decodes; the byte-order mark is not part of the text.
    static Decoded decode(QByteArrayView bytes);
    // Decodes as told. Utf8Bom drops a leading byte-order mark; Utf8 keeps one as U+FEFF, so
    // that writing the text back as Utf8 gives the same bytes.
    static Decoded decode(QByteArrayView bytes, TextEncoding encoding);
    // Utf8Bom writes the byte-order mark first. Code page 932 refuses what it cannot hold (see
    // Cp932::encode); UTF-8 refuses only a lone surrogate.
    static Encoded encode(QStringView text, TextEncoding encoding);
    static QString name(TextEncoding encoding);                          // "Shift_JIS", "UTF-8", "UTF-8 (BOM)"
};
