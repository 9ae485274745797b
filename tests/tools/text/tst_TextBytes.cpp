/*
 * Checks byte counting and wrapping in TextBytes. ASCII and half-width kana count one byte each,
 * and every other character counts two, including a surrogate pair taken as one character.
 * F_LeftBytes keeps what fits in a byte budget without splitting a character. F_WrapByBytes breaks
 * one line into pieces of at most n bytes. F_WrapText wraps each line of a text on its own.
 */
#include "tools/text/TextBytes.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_TextBytes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void byteLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("bytes");
        QTest::newRow("empty") << QString() << qsizetype(0);
        // a, ｱ and the half-width voiced mark each count one byte: 3 in all.
        QTest::newRow("ASCII and half-width kana are one byte") << u"aｱﾞ"_s << qsizetype(3);
        QTest::newRow("other characters are two") << u"あ漢～"_s << qsizetype(6);
        QTest::newRow("a character outside the table is two") << u"é"_s << qsizetype(2);
        // The emoji is two UTF-16 units but one character, so it counts 2 bytes, not 4.
        QTest::newRow("a surrogate pair is one character") << u"😀"_s << qsizetype(2);
    }
    void byteLength()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, bytes);
        QCOMPARE(TextBytes::F_ByteLength(text), bytes);
    }

    void leftBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("left");
        // あい uses 4 bytes, and adding う would need 6, more than the 5 allowed.
        QTest::newRow("two-byte character left out whole") << u"あいう"_s << 5 << u"あい"_s;
        QTest::newRow("exactly") << u"あいう"_s << 6 << u"あいう"_s;
        QTest::newRow("mixed") << u"aあb"_s << 2 << u"a"_s;
        QTest::newRow("nothing fits") << u"あ"_s << 1 << QString();
        QTest::newRow("zero") << u"abc"_s << 0 << QString();
        // The pair needs 2 bytes and only 1 is left after a, so it is dropped whole.
        QTest::newRow("pair kept whole") << u"a😀"_s << 2 << u"a"_s;
    }
    void leftBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, left);
        QCOMPARE(TextBytes::F_LeftBytes(text, n), left);
    }

    void wrapByBytes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("wrapped");
        const QString kanji30 = u"漢"_s.repeated(30);
        const QString five = u"漢"_s.repeated(5);
        QTest::newRow("8 bytes at 10 stay") << u"ああああ"_s << 10 << u"ああああ"_s;
        QTest::newRow("exactly n stays") << u"abcd"_s << 4 << u"abcd"_s;
        // 30 characters of 2 bytes at n = 11: five fit in 10 bytes and a sixth would need 12,
        // giving 6 pieces of 5.
        QTest::newRow("30 two-byte characters at 11") << kanji30 << 11 << QStringList(6, five).join(u'\n');
        QTest::newRow("never splits a two-byte character") << u"aあいう"_s << 4 << u"aあ\nいう"_s;
        QTest::newRow("half-width kana at one byte") << u"ｱｲｳｴｵ"_s << 2 << u"ｱｲ\nｳｴ\nｵ"_s;
        QTest::newRow("surrogate pair whole") << u"a😀b"_s << 2 << u"a\n😀\nb"_s;
        QTest::newRow("rest is the last piece") << u"abcdefg"_s << 3 << u"abc\ndef\ng"_s;
        // n = 1 is narrower than one character, so each piece still takes one character.
        QTest::newRow("wider than n: one character a piece") << u"あい"_s << 1 << u"あ\nい"_s;
        QTest::newRow("empty") << QString() << 10 << QString();
    }
    void wrapByBytes()
    {
        QFETCH(QString, line);
        QFETCH(int, n);
        QFETCH(QString, wrapped);
        QCOMPARE(TextBytes::F_WrapByBytes(line, n), wrapped);
        // Every piece fits in n bytes, or in 2 when n is smaller than one two-byte character.
        for (const QString& piece : wrapped.split(u'\n'))
            QVERIFY(TextBytes::F_ByteLength(piece) <= qMax(n, 2));
    }

    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("each line alone") << u"abcdef\nab\nあいう"_s << u"abc\ndef\nab\nあ\nい\nう"_s;
        // Empty lines and the trailing newline survive, and each line is wrapped to 3 bytes by
        // itself.
        QTest::newRow("empty lines stay") << u"\n\nabcd\n"_s << u"\n\nabc\nd\n"_s;
    }
    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        QCOMPARE(TextBytes::F_WrapText(text, 3), wrapped);
    }
};

QTEST_GUILESS_MAIN(tst_TextBytes)
#include "tst_TextBytes.moc"
