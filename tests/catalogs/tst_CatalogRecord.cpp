/*
 * Checks the fixed-length byte records behind the card, movie and CD catalogs. Each field has an
 * offset and a width, texts are stored in code page 932 padded with blanks, and flags take two
 * little-endian bytes. The tests build records through setText and setFlag, compare the raw bytes,
 * and read them back with fromBytes. They also check how long texts are cut, how text that cannot
 * be encoded is refused, how fields map to list entries, and how records become CSV lines. setText
 * returns an empty string on success and an error text otherwise.
 */
#include "catalogs/CatalogCsv.h"
#include "catalogs/CatalogRecord.h"
#include "platform/Cp932.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray sjis(const QString& text)
{
    return Cp932::encode(text).bytes;
}

QByteArray padded(const QString& text, int width)
{
    QByteArray bytes = sjis(text);
    // Blank-pads the encoded text to the field's width in bytes.
    return bytes + QByteArray(width - bytes.size(), ' ');
}

const CatalogLayout& cards() { return CatalogLayout::of(CatalogKind::Card); }
const CatalogLayout& movies() { return CatalogLayout::of(CatalogKind::Movie); }
const CatalogLayout& cds() { return CatalogLayout::of(CatalogKind::CD); }

} // namespace

class tst_CatalogRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cdRecordIsByteExact();
    void fieldsLieWhereTheFilesHaveThem_data();
    void fieldsLieWhereTheFilesHaveThem();
    void textsAreCutAtCharacters_data();
    void textsAreCutAtCharacters();
    void unencodableTextIsRefused();
    void cutCharacterOfAnOlderFileIsLeftOut();
    void listEntries_data();
    void listEntries();
    void csvLines_data();
    void csvLines();
};

// A whole CD record as the file holds it: blank-padded code page 932 texts and a
// little-endian flag.
void tst_CatalogRecord::cdRecordIsByteExact()
{
    CatalogRecord record(cds());
    const QStringList texts{u"ロック"_s, u"Ａｂｂｅｙ　Ｒｏａｄ"_s, u"The Beatles"_s, u"1969/09/26"_s,
                            u"2,500"_s, u"17"_s, u"47"_s, QString(), u"EMI"_s, u"名盤"_s};
    for (int i = 0; i < texts.size(); ++i) {
        // Field 7 is a flag and is set separately below.
        if (i != 7)
            QCOMPARE(record.setText(i, texts.at(i)), QString());
    }
    record.setFlag(7, 1);
    // Widths 20 + 30 + 30 + 10 + 10 + 3 + 4, then the flag's 2, then 30 + 30 make 169; the flag
    // value 1 becomes the bytes 01 00.
    const QByteArray expected = padded(u"ロック"_s, 20) + padded(u"Ａｂｂｅｙ　Ｒｏａｄ"_s, 30)
        + padded(u"The Beatles"_s, 30) + "1969/09/26" + "2,500     " + "17 " + "47  "
        + QByteArray("\x01\x00", 2) + padded(u"EMI"_s, 30) + padded(u"名盤"_s, 30);
    QCOMPARE(expected.size(), 169);
    QCOMPARE(record.bytes(), expected);

    const CatalogRecord back = CatalogRecord::fromBytes(cds(), expected);
    // shownText drops the padding, while text keeps it: three full-width characters take 6 bytes,
    // so 14 blanks fill the 20.
    QCOMPARE(back.shownText(1), u"Ａｂｂｅｙ　Ｒｏａｄ"_s);
    QCOMPARE(back.text(0), u"ロック"_s + QString(14, u' '));
    QCOMPARE(back.flag(7), qint16(1));
}

void tst_CatalogRecord::fieldsLieWhereTheFilesHaveThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::newRow("card blood type") << int(CatalogKind::Card) << 4 << 73 << 2 << 839;
    QTest::newRow("card new-year flag") << int(CatalogKind::Card) << 14 << 353 << 2 << 839;
    QTest::newRow("card position") << int(CatalogKind::Card) << 21 << 541 << 24 << 839;
    QTest::newRow("card company page") << int(CatalogKind::Card) << 30 << 789 << 50 << 839;
    QTest::newRow("movie seen flag") << int(CatalogKind::Movie) << 7 << 148 << 2 << 330;
    QTest::newRow("movie remarks") << int(CatalogKind::Movie) << 16 << 310 << 20 << 330;
    QTest::newRow("cd owned flag") << int(CatalogKind::CD) << 7 << 107 << 2 << 169;
    QTest::newRow("cd remarks") << int(CatalogKind::CD) << 9 << 139 << 30 << 169;
}

void tst_CatalogRecord::fieldsLieWhereTheFilesHaveThem()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(int, length);
    const CatalogLayout& layout = CatalogLayout::of(CatalogKind(kind));
    QCOMPARE(layout.fields.at(field).offset, offset);
    QCOMPARE(layout.fields.at(field).width, width);
    // The last field ends exactly at the record length: 789 + 50 = 839 for cards, 310 + 20 = 330
    // for movies, 139 + 30 = 169 for CDs.
    QCOMPARE(layout.fields.last().offset + layout.fields.last().width, length);
    QCOMPARE(layout.recordLength, length);
    // Writing one field leaves its neighbours alone.
    CatalogRecord record(layout);
    if (layout.fields.at(field).type == CatalogField::Type::Flag)
        record.setFlag(field, -2);
    else
        QCOMPARE(record.setText(field, QString(width, u'x')), QString());
    QCOMPARE(record.bytes().size(), length);
    // The bytes before and after the field must equal those of a new record.
    QCOMPARE(record.bytes().left(offset), CatalogRecord(layout).bytes().left(offset));
    QCOMPARE(record.bytes().mid(offset + width), CatalogRecord(layout).bytes().mid(offset + width));
}

void tst_CatalogRecord::textsAreCutAtCharacters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Two bytes per full-width character, so 15 fill the 30-byte name exactly.
    QTest::newRow("15-character name fills 30 bytes") << int(CatalogKind::Card) << 0
        << u"あいうえおかきくけこさしすせそ"_s << u"あいうえおかきくけこさしすせそ"_s;
    QTest::newRow("20 full-width title keeps 15") << int(CatalogKind::Movie) << 1
        << QString(20, u'映') << QString(15, u'映');
    // One byte for a plus 14 full-width characters makes 29; a 15th would need 31, so it is
    // dropped rather than split.
    QTest::newRow("odd byte before full-width is not split") << int(CatalogKind::Movie) << 1
        << u"a"_s + QString(15, u'映') << u"a"_s + QString(14, u'映');
    // Field 5 of a CD is three bytes wide, so three of the four one-byte kana fit.
    QTest::newRow("half-width kana take one byte") << int(CatalogKind::CD) << 5
        << u"ｱｲｳｴ"_s << u"ｱｲｳ"_s;
    QTest::newRow("JIS wave dash is stored as its twin") << int(CatalogKind::CD) << 9
        << u"A\u301CB"_s << u"A\uFF5EB"_s;
}

void tst_CatalogRecord::textsAreCutAtCharacters()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const CatalogLayout& layout = CatalogLayout::of(CatalogKind(kind));
    CatalogRecord record(layout);
    QCOMPARE(record.setText(field, text), QString());
    QCOMPARE(record.bytes().size(), layout.recordLength);
    QCOMPARE(CatalogRecord::fromBytes(layout, record.bytes()).shownText(field), shown);
    // The stored field never ends in half a character.
    QVERIFY(Cp932::decode(record.fieldBytes(field)).ok);
}

void tst_CatalogRecord::unencodableTextIsRefused()
{
    CatalogRecord record(cards());
    QVERIFY(record.setText(0, u"山田"_s).isEmpty());
    const QByteArray before = record.bytes();
    // The error names the field and the offending character, and the record keeps its earlier
    // bytes.
    const QString error = record.setText(0, u"山田😀"_s);
    QVERIFY2(error.contains(u"氏名"_s) && error.contains(u"😀"_s), qPrintable(error));
    QCOMPARE(record.bytes(), before);
    // Two full-width characters and one ASCII letter give 2 × 2 + 1 = 5 bytes.
    QCOMPARE(CatalogRecord::F_StoredLength(u"山田a"_s), qsizetype(5));
    QString bad;
    // On failure the length is -1, and the character that could not be encoded goes to the
    // optional out-parameter.
    QCOMPARE(CatalogRecord::F_StoredLength(u"😀"_s, &bad), qsizetype(-1));
    QCOMPARE(bad, u"😀"_s);
}

// Older files were cut by bytes, leaving the first half of a character at a field's end.
void tst_CatalogRecord::cutCharacterOfAnOlderFileIsLeftOut()
{
    QByteArray bytes = CatalogRecord(movies()).bytes();
    // 14 full-width characters (28 bytes) plus one trailing byte fill 29 bytes of field 1, which
    // starts at offset 30.
    const QByteArray title = sjis(QString(14, u'映')) + "\x89";
    bytes.replace(30, 29, title);
    const CatalogRecord record = CatalogRecord::fromBytes(movies(), bytes);
    // shownText leaves out the trailing half, while text still holds 16 characters.
    QCOMPARE(record.shownText(1), QString(14, u'映'));
    QCOMPARE(record.text(1).size(), 16);
}

void tst_CatalogRecord::listEntries_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("blood type AB") << 4 << QByteArray("AB") << 4;
    // A blank value and an unknown one both map to index 0.
    QTest::newRow("blank blood type") << 4 << QByteArray("  ") << 0;
    QTest::newRow("Kyoto at home") << 5 << padded(u"京都府"_s, 8) << 26;
    QTest::newRow("Okinawa at work") << 23 << padded(u"沖縄県"_s, 8) << 47;
    QTest::newRow("unknown prefecture") << 5 << padded(u"江戸"_s, 8) << 0;
}

void tst_CatalogRecord::listEntries()
{
    QFETCH(int, field);
    QFETCH(QByteArray, stored);
    QFETCH(int, index);
    QByteArray bytes = CatalogRecord(cards()).bytes();
    // The raw value goes in at the field's offset, so fromBytes reads it the way a file would hold
    // it.
    bytes.replace(cards().fields.at(field).offset, stored.size(), stored);
    QCOMPARE(CatalogRecord::fromBytes(cards(), bytes).listIndex(field), index);
}

void tst_CatalogRecord::csvLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");   // field index = position; flags as numbers
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("items");
    // Fourteen quoted texts, the four flags in fields 14 to 17 as bare zeros, then thirteen more
    // texts: 31 items.
    QTest::newRow("card without flags") << int(CatalogKind::Card)
        << QStringList{u"山田 太郎"_s, u"ヤマダ"_s}
        << sjis(u"\"山田 太郎\",\"ヤマダ\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",0,0,0,0,"_s
                u"\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"_s)
        << 31;
    QTest::newRow("cd remark with comma and quote") << int(CatalogKind::CD)
        << QStringList{u"ジャズ"_s, u" Kind "_s, {}, {}, {}, {}, {}, u"1"_s, {}, u"a,\"b\""_s}
        << sjis(u"\"ジャズ\",\"Kind\",\"\",\"\",\"\",\"\",\"\",1,\"\",\"a,\"b\"\"\r\n"_s) << 10;
    QTest::newRow("movie seen") << int(CatalogKind::Movie)
        << QStringList{u"SF"_s, {}, {}, {}, {}, {}, {}, u"1"_s}
        << QByteArray("\"SF\",\"\",\"\",\"\",\"\",\"\",\"\",1,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n") << 17;
}

void tst_CatalogRecord::csvLines()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, line);
    QFETCH(int, items);
    const CatalogLayout& layout = CatalogLayout::of(CatalogKind(kind));
    CatalogRecord record(layout);
    for (int i = 0; i < texts.size(); ++i) {
        // Flags come as numbers in the text list and are set with setFlag.
        if (layout.fields.at(i).type == CatalogField::Type::Flag)
            record.setFlag(i, qint16(texts.at(i).toShort()));
        else
            QVERIFY(record.setText(i, texts.at(i)).isEmpty());
    }
    QCOMPARE(CatalogCsv::F_Line(record), line);
    QCOMPARE(layout.fields.size(), items);
    // A list of records gives their lines joined, each ending in CR LF.
    QCOMPARE(CatalogCsv::F_Bytes({record, record}), line + line);
}

QTEST_GUILESS_MAIN(tst_CatalogRecord)
#include "tst_CatalogRecord.moc"
