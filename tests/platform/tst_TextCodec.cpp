/*
 * Tests TextCodec's detection, decoding, encoding and naming for code page 932, UTF-8 and UTF-8
 * with a byte order mark. decode without an encoding detects one and must agree with detect, while
 * decode with an encoding uses that encoding as given. Rows give raw bytes as hex together with
 * the expected text and encoding, and an ok flag that is false when replacement characters appear.
 * Encoding reports the first character it cannot write, and savedFileReadsBack checks that encoded
 * text is detected and decoded as the same encoding.
 */
#include "platform/TextCodec.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);  // spaces between bytes are skipped
}

}  // namespace

class tst_TextCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodeDetects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        const auto cp932 = TextEncoding::Cp932;
        const auto utf8 = TextEncoding::Utf8;
        const auto utf8Bom = TextEncoding::Utf8Bom;
        // Empty input and pure ASCII count as code page 932, which is the default when nothing
        // marks the bytes as UTF-8.
        QTest::newRow("empty") << QByteArray() << cp932 << QString() << true;
        QTest::newRow("ASCII is code page 932") << QByteArray("abc\r\n") << cp932 << u"abc\r\n"_s << true;
        QTest::newRow("code page 932") << hex("82 A0 8A BF") << cp932 << u"あ漢"_s << true;
        QTest::newRow("half-width kana in code page 932") << hex("B1 B2 B3") << cp932 << u"ｱｲｳ"_s << true;
        QTest::newRow("code page 932 that looks like UTF-8 continuation")
            << hex("C3 A9 A9") << cp932 << u"ﾃｩｩ"_s << true;
        // Only input that passes strict UTF-8 checks and holds non-ASCII bytes is UTF-8; the cut,
        // overlong and surrogate rows below all fall back to code page 932.
        QTest::newRow("UTF-8") << hex("E3 81 82 61") << utf8 << u"あa"_s << true;
        QTest::newRow("UTF-8 with mark") << hex("EF BB BF E3 81 82") << utf8Bom << u"あ"_s << true;
        // A mark alone decides the encoding and is removed. Only the first mark is stripped, so a
        // second one stays as U+FEFF.
        QTest::newRow("mark only") << hex("EF BB BF") << utf8Bom << QString() << true;
        QTest::newRow("mark and ASCII") << hex("EF BB BF 61") << utf8Bom << u"a"_s << true;
        QTest::newRow("second mark is text") << hex("EF BB BF EF BB BF") << utf8Bom << u"\uFEFF"_s << true;
        // The mark keeps the UTF-8 choice even when the rest is invalid, so ok turns false instead
        // of the decoder switching.
        QTest::newRow("mark before invalid UTF-8") << hex("EF BB BF 82 A0") << utf8Bom << u"\uFFFD\uFFFD"_s << false;
        QTest::newRow("cut UTF-8 sequence") << hex("61 E3 81") << cp932 << u"a縺"_s << true;
        QTest::newRow("overlong UTF-8") << hex("C0 AF") << cp932 << u"\uFF80\uFF6F"_s << true;
        QTest::newRow("UTF-8 of a surrogate") << hex("ED A0 80") << cp932 << u"恝\uFFFD"_s << false;
        // Bytes that are invalid in both encodings are reported as code page 932 with ok false.
        QTest::newRow("invalid in both") << hex("FF FE") << cp932 << u"\uFFFD\uFFFD"_s << false;
    }
    void decodeDetects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QCOMPARE(TextCodec::detect(bytes), encoding);
        const TextCodec::Decoded decoded = TextCodec::decode(bytes);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.ok, ok);
    }

    void decodeAsTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("UTF-8 read as code page 932")
            << hex("E3 81 82") << TextEncoding::Cp932 << u"縺\uFFFD"_s << false;
        QTest::newRow("code page 932 read as UTF-8")
            << hex("82 A0") << TextEncoding::Utf8 << u"\uFFFD\uFFFD"_s << false;
        // Plain UTF-8 keeps a leading mark as text, while UTF-8 with mark does not require one.
        QTest::newRow("UTF-8 keeps a mark") << hex("EF BB BF 61") << TextEncoding::Utf8 << u"\uFEFFa"_s << true;
        QTest::newRow("mark may be missing") << hex("61") << TextEncoding::Utf8Bom << u"a"_s << true;
    }
    void decodeAsTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const TextCodec::Decoded decoded = TextCodec::decode(bytes, encoding);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.ok, ok);
    }

    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("badIndex");  // -1 when the text encodes
        QTest::newRow("code page 932") << u"a〜漢"_s << TextEncoding::Cp932 << hex("61 81 60 8A BF")
                                       << qsizetype(-1);
        // On refusal the bytes stay empty rather than partly written, and badIndex points at the
        // é, the third character.
        QTest::newRow("code page 932 refuses") << u"ab\u00E9"_s << TextEncoding::Cp932 << QByteArray()
                                               << qsizetype(2);
        QTest::newRow("UTF-8") << u"a\u00E9"_s << TextEncoding::Utf8 << hex("61 C3 A9") << qsizetype(-1);
        QTest::newRow("UTF-8 writes the mark first")
            << u"a"_s << TextEncoding::Utf8Bom << hex("EF BB BF 61") << qsizetype(-1);
        QTest::newRow("mark on empty text") << QString() << TextEncoding::Utf8Bom << hex("EF BB BF")
                                            << qsizetype(-1);
        // A surrogate pair is one character and becomes one four-byte sequence.
        QTest::newRow("UTF-8 takes a pair") << u"\U0001F600"_s << TextEncoding::Utf8 << hex("F0 9F 98 80")
                                            << qsizetype(-1);
        // A lone surrogate at index 2 is refused even in UTF-8.
        QTest::newRow("UTF-8 refuses a lone surrogate")
            << u"ab\xD800"_s << TextEncoding::Utf8Bom << QByteArray() << qsizetype(2);
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, badIndex);
        const TextCodec::Encoded encoded = TextCodec::encode(text, encoding);
        QCOMPARE(encoded.ok, badIndex < 0);
        // Comparing spaced hex strings makes a mismatch print readably.
        QCOMPARE(encoded.bytes.toHex(' '), bytes.toHex(' '));
        QCOMPARE(encoded.badIndex, badIndex);
        // badCharacter is the single UTF-16 unit at badIndex.
        QCOMPARE(encoded.badCharacter, badIndex < 0 ? QString() : text.sliced(badIndex, 1));
    }

    // A file saved in the encoding it was read in is read back the same way.
    void savedFileReadsBack_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("code page 932") << TextEncoding::Cp932;
        QTest::newRow("UTF-8") << TextEncoding::Utf8;
        QTest::newRow("UTF-8 with mark") << TextEncoding::Utf8Bom;
    }
    void savedFileReadsBack()
    {
        QFETCH(TextEncoding, encoding);
        // Mixes kana, a full-width tilde, half-width katakana, CR LF and a backslash, all of which
        // must come back unchanged.
        const QString text = u"はこにわ～ ｶﾅ\r\n\\100"_s;
        const TextCodec::Encoded encoded = TextCodec::encode(text, encoding);
        QVERIFY(encoded.ok);
        // No encoding is passed, so detection must choose the one written. This works because the
        // text has non-ASCII characters; ASCII alone would be detected as code page 932.
        const TextCodec::Decoded decoded = TextCodec::decode(encoded.bytes);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.text, text);
        QVERIFY(decoded.ok);
    }

    void name_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("name");
        // Code page 932 is shown under the name Shift_JIS.
        QTest::newRow("code page 932") << TextEncoding::Cp932 << u"Shift_JIS"_s;
        QTest::newRow("UTF-8") << TextEncoding::Utf8 << u"UTF-8"_s;
        QTest::newRow("UTF-8 with mark") << TextEncoding::Utf8Bom << u"UTF-8 (BOM)"_s;
    }
    void name()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, name);
        QCOMPARE(TextCodec::name(encoding), name);
    }
};

QTEST_GUILESS_MAIN(tst_TextCodec)
#include "tst_TextCodec.moc"
