#include "platform/Cp932.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);  // spaces between bytes are skipped
}

bool isLeadByte(int b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(int b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Every byte sequence that could be one code page 932 character: singles and lead-trail pairs.
QList<QByteArray> everyWellFormedCharacter()
{
    QList<QByteArray> all;
    for (int b = 0; b < 0x100; ++b) {
        if (!isLeadByte(b))
            all.append(QByteArray(1, char(b)));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (isLeadByte(lead) && isTrailByte(trail))
                all.append(QByteArray(1, char(lead)) + char(trail));
        }
    }
    return all;
}

}  // namespace

class tst_Cp932 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written");  // what encoding the text gives back
        const auto row = [](const char* name, const char* bytes, const QString& text,
                            const char* written = nullptr) {
            QTest::newRow(name) << hex(bytes) << text << hex(written ? written : bytes);
        };
        row("backslash and tilde stay ASCII", "41 5C 7E", u"A\\~"_s);
        row("control codes stay put", "09 0D 0A 1A 1C 7F", u"\t\r\n\x1A\x1C\x7F"_s);
        row("wave dash is the full-width tilde", "81 60", u"\uFF5E"_s);
        row("double vertical line", "81 61", u"\u2225"_s);
        row("minus is the full-width hyphen-minus", "81 7C", u"\uFF0D"_s);
        row("dash is the horizontal bar", "81 5C", u"\u2015"_s);
        row("cent, pound, not are full-width", "81 91 81 92 81 CA", u"\uFFE0\uFFE1\uFFE2"_s);
        row("hiragana and kanji", "82 A0 8A BF 8E 9A", u"あ漢字"_s);
        row("NEC row 13", "87 40 87 54", u"\u2460\u2160"_s);
        row("NEC row 13 duplicate writes the standard code", "87 90", u"\u2252"_s, "81 E0");
        row("NEC-selected IBM extension writes the IBM code", "ED 40", u"\u7E8A"_s, "FA 5C");
        row("IBM extension", "FA 40 FA 55", u"\u2170\uFFE4"_s);
        row("IBM not sign writes the standard code", "FA 54", u"\uFFE2"_s, "81 CA");
        row("last character", "FC 4B", u"\u9ED1"_s);
        row("half-width kana", "A1 B1 DF", u"\uFF61\uFF71\uFF9F"_s);
        row("user-defined area", "F0 40 F9 FC", u"\uE000\uE757"_s);
        row("mixed line", "8A BF B6 C5 61 0D 0A", u"漢ｶﾅa\r\n"_s);
        row("empty", "", QString());
    }
    void windowsTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QByteArray, written);

        const Cp932::Decoded decoded = Cp932::decode(bytes);
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.text, text);

        const Cp932::Encoded encoded = Cp932::encode(text);
        QVERIFY(encoded.ok);
        QCOMPARE(encoded.bytes.toHex(' '), written.toHex(' '));
        QCOMPARE(encoded.badIndex, -1);
    }

    // Whatever the table holds reads as one code unit, writes without complaint and reads
    // back the same, with the byte width the limits count.
    void everyCharacterRoundTrips()
    {
        for (const QByteArray& bytes : everyWellFormedCharacter()) {
            const Cp932::Decoded decoded = Cp932::decode(bytes);
            const QByteArray context = bytes.toHex(' ');
            QVERIFY2(decoded.text.size() == 1, context.constData());
            if (!decoded.ok) {
                QVERIFY2(decoded.text == QString(QChar::ReplacementCharacter), context.constData());
                continue;
            }
            const Cp932::Encoded encoded = Cp932::encode(decoded.text);
            QVERIFY2(encoded.ok, context.constData());
            QVERIFY2(Cp932::decode(encoded.bytes).text == decoded.text, context.constData());
            QVERIFY2(Cp932::byteWidth(decoded.text) == encoded.bytes.size(), context.constData());
        }
    }

    void jisFormsWriteTheirTwins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wave dash") << u"\u301C"_s << hex("81 60");
        QTest::newRow("double vertical line") << u"\u2016"_s << hex("81 61");
        QTest::newRow("minus sign") << u"\u2212"_s << hex("81 7C");
        QTest::newRow("em dash") << u"\u2014"_s << hex("81 5C");
        QTest::newRow("cent sign") << u"\u00A2"_s << hex("81 91");
        QTest::newRow("pound sign") << u"\u00A3"_s << hex("81 92");
        QTest::newRow("not sign") << u"\u00AC"_s << hex("81 CA");
        QTest::newRow("inside a line") << u"10\u301C20\u2212"_s << hex("31 30 81 60 32 30 81 7C");
    }
    void jisFormsWriteTheirTwins()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const Cp932::Encoded encoded = Cp932::encode(text);
        QVERIFY(encoded.ok);
        QCOMPARE(encoded.bytes.toHex(' '), bytes.toHex(' '));
        QCOMPARE(Cp932::fromUnicodeLossy(text).toHex(' '), bytes.toHex(' '));
    }

    void unencodableIsReported_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("badIndex");
        QTest::addColumn<QString>("badCharacter");
        QTest::newRow("accented letter") << u"caf\u00E9"_s << qsizetype(3) << u"\u00E9"_s;
        QTest::newRow("emoji as a pair") << u"あ\U0001F600い"_s << qsizetype(1) << u"\U0001F600"_s;
        QTest::newRow("yen sign") << u"\u00A5100"_s << qsizetype(0) << u"\u00A5"_s;
        QTest::newRow("soft hyphen, written as nothing otherwise")
            << u"ab\u00ADc"_s << qsizetype(2) << u"\u00AD"_s;
        QTest::newRow("one-way private use") << u"x\uF86F"_s << qsizetype(1) << u"\uF86F"_s;
        QTest::newRow("lone high surrogate at the end") << u"a\xD800"_s << qsizetype(1) << u"\xD800"_s;
        QTest::newRow("lone low surrogate") << u"\xDC00z"_s << qsizetype(0) << u"\xDC00"_s;
        QTest::newRow("after a JIS form") << u"\u301C\u00E9"_s << qsizetype(1) << u"\u00E9"_s;
        QTest::newRow("first of several") << u"a\u00E9\U0001F600"_s << qsizetype(1) << u"\u00E9"_s;
        QTest::newRow("deep in a long text")
            << QString(20001, QChar(u'漢')) + u"\U0001F600abc\u00E9"_s << qsizetype(20001)
            << u"\U0001F600"_s;
    }
    void unencodableIsReported()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, badIndex);
        QFETCH(QString, badCharacter);
        const Cp932::Encoded encoded = Cp932::encode(text);
        QVERIFY(!encoded.ok);
        QVERIFY(encoded.bytes.isEmpty());  // never the FC FC substitute
        QCOMPARE(encoded.badIndex, badIndex);
        QCOMPARE(encoded.badCharacter, badCharacter);
    }

    void lossyWritesQuestionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one per character") << u"a\u00E9\U0001F600b"_s << QByteArray("a??b");
        QTest::newRow("soft hyphen") << u"a\u00ADb"_s << QByteArray("a?b");
        QTest::newRow("lone surrogate") << u"\xD800"_s << QByteArray("?");
        QTest::newRow("JIS form and control code kept")
            << u"\u301C\u00E9\x1A"_s << hex("81 60 3F 1A");
        QTest::newRow("nothing to replace") << u"漢字"_s << hex("8A BF 8E 9A");
    }
    void lossyWritesQuestionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp932::fromUnicodeLossy(text).toHex(' '), bytes.toHex(' '));
    }

    void invalidBytesShowAsReplacement_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("lead byte at the end") << hex("61 81") << u"a\uFFFD"_s;
        QTest::newRow("lead byte alone") << hex("81") << u"\uFFFD"_s;
        QTest::newRow("lead byte before a space") << hex("81 20") << u"\uFFFD "_s;
        QTest::newRow("lead byte before DEL") << hex("81 7F") << u"\uFFFD\x7F"_s;
        QTest::newRow("unused single bytes") << hex("80 A0 FD FE FF") << u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"_s;
        QTest::newRow("unassigned pair") << hex("85 40") << u"\uFFFD"_s;
        QTest::newRow("unassigned pair with ASCII trail") << hex("EB 41") << u"\uFFFD"_s;
        QTest::newRow("text around it") << hex("82 A0 80 82 A2") << u"あ\uFFFDい"_s;
        QTest::newRow("control codes beside it") << hex("1A 80 1C 7F") << u"\x1A\uFFFD\x1C\x7F"_s;
    }
    void invalidBytesShowAsReplacement()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const Cp932::Decoded decoded = Cp932::decode(bytes);
        QVERIFY(!decoded.ok);
        QCOMPARE(decoded.text, text);
        QCOMPARE(Cp932::toUnicode(bytes), text);
    }

    void byteWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("width");
        QTest::newRow("empty") << QString() << qsizetype(0);
        QTest::newRow("ASCII") << u"abc\x7F"_s << qsizetype(4);
        QTest::newRow("hiragana") << u"あ"_s << qsizetype(2);
        QTest::newRow("first half-width kana") << u"\uFF61"_s << qsizetype(1);
        QTest::newRow("last half-width kana") << u"\uFF9F"_s << qsizetype(1);
        QTest::newRow("before half-width kana") << u"\uFF60"_s << qsizetype(2);
        QTest::newRow("after half-width kana") << u"\uFFA0"_s << qsizetype(2);
        QTest::newRow("first non-ASCII") << u"\u0080"_s << qsizetype(2);
        QTest::newRow("surrogate pair") << u"\U0001F600"_s << qsizetype(2);
        QTest::newRow("lone surrogate") << u"\xDC00"_s << qsizetype(2);
        QTest::newRow("mixed") << u"aあｱ\U0001F600\u00E9"_s << qsizetype(8);
    }
    void byteWidth()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, width);
        QCOMPARE(Cp932::byteWidth(text), width);
        const QList<uint> codePoints = text.toUcs4();
        if (codePoints.size() == 1)
            QCOMPARE(Cp932::charByteWidth(codePoints.front()), width);
    }
};

QTEST_GUILESS_MAIN(tst_Cp932)
#include "tst_Cp932.moc"
