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
        bool ok = true;
    };
    struct Encoded {
        QByteArray bytes;
        bool ok = true;
        qsizetype badIndex = -1;
        QString badCharacter;
    };

    // A UTF-8 byte-order mark, or valid UTF-8 holding non-ASCII bytes, is UTF-8; all else is
    // code page 932.
    static TextEncoding detect(QByteArrayView bytes);
    static Decoded decode(QByteArrayView bytes);                        // detects, then decodes
    static Decoded decode(QByteArrayView bytes, TextEncoding encoding); // as told
    static Encoded encode(QStringView text, TextEncoding encoding);
    static QString name(TextEncoding encoding);                          // "Shift_JIS", "UTF-8", "UTF-8 (BOM)"
};
