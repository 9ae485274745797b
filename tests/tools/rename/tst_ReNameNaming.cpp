/*
 * Table-driven tests of the pure naming functions: F_NewName for each mode and for number
 * formatting, F_DigitsTooFew, F_ParseStart and F_SpecialName. No files are touched. Each row gives
 * options, a name made with ReNameItem::fromText and the expected result. Q_DECLARE_METATYPE lets
 * a whole Options value sit in one test data column.
 */
#include "tools/rename/ReNameNaming.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ReNameNaming::Options)

namespace {

// The defaults are start 1 and digits 0. The numbering rows treat digits 0 as automatic width.
ReNameNaming::Options options(int mode, const QString& text, const QString& extension = {}, int start = 1,
                              int digits = 0, const QString& search = {})
{
    ReNameNaming::Options o;
    o.mode = mode;
    o.text = text;
    o.extension = extension;
    o.start = start;
    o.digits = digits;
    o.search = search;
    return o;
}

}  // namespace

class tst_ReNameNaming : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modes_data()
    {
        QTest::addColumn<ReNameNaming::Options>("opts");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        using N = ReNameNaming;
        // Twelve files from 1 get two digits, so the first becomes 01. The old stem is dropped and
        // the extension kept.
        QTest::newRow("text+number, 12 files") << options(N::TextNumber, u"photo"_s) << u"IMG_0001.jpg"_s << 0 << 12 << u"photo01.jpg"_s;
        QTest::newRow("text+number, last of 12") << options(N::TextNumber, u"photo"_s) << u"IMG_0012.jpg"_s << 11 << 12 << u"photo12.jpg"_s;
        QTest::newRow("number+text") << options(N::NumberText, u"写真"_s) << u"a.JPG"_s << 2 << 5 << u"3写真.JPG"_s;
        // Empty text leaves only the number, and a name with no dot gets no extension.
        QTest::newRow("number only, no dot keeps none") << options(N::TextNumber, QString()) << u"README"_s << 0 << 3 << u"1"_s;
        QTest::newRow("typed extension wins") << options(N::TextNumber, u"p"_s, u"png"_s) << u"a.jpg"_s << 0 << 1 << u"p1.png"_s;
        // An extension box holding only spaces counts as empty, so the old .jpg stays.
        QTest::newRow("blank extension box is no extension") << options(N::TextNumber, u"p"_s, u"  "_s) << u"a.jpg"_s << 0 << 1 << u"p1.jpg"_s;
        QTest::newRow("text+name") << options(N::TextName, u"旅行_"_s) << u"北海道.tar.gz"_s << 0 << 1 << u"旅行_北海道.tar.gz"_s;
        // Makefile has no dot and so no base, which leaves only the text.
        QTest::newRow("text+name, undotted name has no base") << options(N::TextName, u"x"_s) << u"Makefile"_s << 0 << 1 << u"x"_s;
        // The base ends at the last dot, so a.b.c.txt keeps .txt and takes the text after a.b.c.
        QTest::newRow("name+text, several dots") << options(N::NameText, u"_old"_s) << u"a.b.c.txt"_s << 0 << 1 << u"a.b.c_old.txt"_s;
        // A full-width dot does not split the name. Only the last ASCII dot does.
        QTest::newRow("name+text, full-width") << options(N::NameText, u"（済）"_s) << u"ＡＢＣ．ｔｘｔ.txt"_s << 0 << 1 << u"ＡＢＣ．ｔｘｔ（済）.txt"_s;
        // Every match is replaced, whatever its case.
        QTest::newRow("replace ignores case") << options(N::Replace, u"pic"_s, {}, 1, 0, u"IMG"_s) << u"img_Img_IMG.jpg"_s << 0 << 1 << u"pic_pic_pic.jpg"_s;
        QTest::newRow("replace with nothing") << options(N::Replace, QString(), {}, 1, 0, u"_"_s) << u"a_b_c.txt"_s << 0 << 1 << u"abc.txt"_s;
        // tt.txt becomes xx.txt because only the base is searched, so the t letters in txt stay.
        QTest::newRow("replace leaves the extension") << options(N::Replace, u"x"_s, {}, 1, 0, u"t"_s) << u"tt.txt"_s << 0 << 1 << u"xx.txt"_s;
        // Only the part after the last dot changes.
        QTest::newRow("extension only") << options(N::ExtensionOnly, {}, u"jpeg"_s) << u"a.b.jpg"_s << 0 << 1 << u"a.b.jpeg"_s;
    }
    void modes()
    {
        QFETCH(ReNameNaming::Options, opts);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(ReNameNaming::F_NewName(opts, ReNameItem::fromText(name), index, count), expected);
    }

    void numbers_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QStringList>("expected");
        // From 1 with 12 files, numbers get two digits, so the first one shows as 01.
        QTest::newRow("auto, 12 from 1: a = 13") << 1 << 12 << 0 << QStringList{u"01"_s, u"12"_s};
        QTest::newRow("auto, 9 from 1: a = 10") << 1 << 9 << 0 << QStringList{u"1"_s, u"9"_s};
        // From 95 with 10 files, the last number is 104, so the width is three and 95 shows as
        // 095.
        QTest::newRow("auto, 10 from 95") << 95 << 10 << 0 << QStringList{u"095"_s, u"104"_s};
        // The width stays three here, so 995 is not padded and 1004 simply takes four digits.
        QTest::newRow("auto stays 3 past 1000") << 995 << 10 << 0 << QStringList{u"995"_s, u"1004"_s};
        // A chosen width pads every number to that width.
        QTest::newRow("chosen 4") << 1 << 3 << 4 << QStringList{u"0001"_s, u"0003"_s};
        QTest::newRow("start 0") << 0 << 10 << 0 << QStringList{u"0"_s, u"9"_s};
    }
    void numbers()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, digits);
        QFETCH(QStringList, expected);
        const auto o = options(ReNameNaming::TextNumber, QString(), {}, start, digits);
        QCOMPARE(ReNameNaming::F_NewName(o, ReNameItem::fromText(u"a"_s), 0, count), expected.first());
        QCOMPARE(ReNameNaming::F_NewName(o, ReNameItem::fromText(u"a"_s), count - 1, count), expected.last());
        // None of these rows may be refused: automatic width always fits, and chosen widths here
        // are wide enough.
        QVERIFY(!ReNameNaming::F_DigitsTooFew(o, count));
    }

    void digitsRefused_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("refused");
        // One digit cannot hold 12, so the choice is refused.
        QTest::newRow("1 digit for 12 files") << 1 << 12 << 1 << true;
        QTest::newRow("2 digits for 12 files") << 1 << 12 << 2 << false;
        // From 95, the tenth file is 104, which has three digits, so two is too few.
        QTest::newRow("2 digits from 95") << 95 << 10 << 2 << true;
        QTest::newRow("1 digit for 9 files") << 1 << 9 << 1 << false;
    }
    void digitsRefused()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, digits);
        QFETCH(bool, refused);
        QCOMPARE(ReNameNaming::F_DigitsTooFew(options(0, {}, {}, start, digits), count), refused);
    }

    void startNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");   // -1: refused
        QTest::newRow("plain") << u"7"_s << 7;
        // Thousands separators, as a spin box shows them, are accepted.
        QTest::newRow("thousands separator of the spin") << u"1,234"_s << 1234;
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("letters") << u"1a"_s << -1;
        // Negative, fractional, empty or letter-mixed text gives no value.
        QTest::newRow("negative") << u"-3"_s << -1;
        QTest::newRow("fraction") << u"1.5"_s << -1;
    }
    void startNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ReNameNaming::F_ParseStart(text).value_or(-1), expected);
    }

    void special_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // entry picks the special conversion. Entry 0 widens letters, digits and the space but
        // leaves the extension as it is.
        QTest::newRow("half to full") << 0 << u"abc 1.txt"_s << u"ａｂｃ　１.txt"_s;
        // The full-width slash stays wide, because a narrow slash would be a path separator.
        QTest::newRow("full to half, slash made wide again") << 1 << u"Ａ／Ｂ.txt"_s << u"A／B.txt"_s;
        QTest::newRow("hiragana to katakana") << 2 << u"ひらがな.txt"_s << u"ヒラガナ.txt"_s;
        QTest::newRow("katakana to hiragana") << 3 << u"カタカナ.txt"_s << u"かたかな.txt"_s;
        QTest::newRow("upper, extension kept") << 4 << u"abc.txt"_s << u"ABC.txt"_s;
        // Entries 4 and 5, and likewise 6 and 7, differ only in whether the extension is converted
        // too.
        QTest::newRow("upper with extension") << 5 << u"abc.txt"_s << u"ABC.TXT"_s;
        QTest::newRow("lower, extension kept") << 6 << u"ABC.TXT"_s << u"abc.TXT"_s;
        QTest::newRow("lower with extension") << 7 << u"ABC.TXT"_s << u"abc.txt"_s;
        QTest::newRow("word capitals") << 8 << u"hello WORLD.txt"_s << u"Hello World.txt"_s;
        // A half-width kana with a voiced mark becomes one full-width character, while the
        // half-width bracket is left unchanged.
        QTest::newRow("half kana with marks, bracket stays") << 9 << u"｢ｶﾞｲﾄﾞ.txt"_s << u"｢ガイド.txt"_s;
        // Entries 10 to 12 each convert only one class of character.
        QTest::newRow("small letters only") << 10 << u"aB1.txt"_s << u"ａB1.txt"_s;
        QTest::newRow("capitals only") << 11 << u"aB1.txt"_s << u"aＢ1.txt"_s;
        QTest::newRow("digits only") << 12 << u"aB1.txt"_s << u"aB１.txt"_s;
        // Reserved characters turn into their full-width forms, and the backslash becomes the
        // full-width yen sign.
        QTest::newRow("reserved characters made wide") << 4 << u"a:b?c<d>e|f*g;h,i\\j.txt"_s << u"A：B？C＜D＞E｜F＊G；H，I￥J.txt"_s;
        // With no dot there is no base to convert, and the result is an empty string.
        QTest::newRow("undotted name has no base") << 4 << u"README"_s << QString();
    }
    void special()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ReNameNaming::F_SpecialName(entry, ReNameItem::fromText(name)), expected);
    }

    // Names from old media hold code page 932 bytes; this entry gives them their reading and
    // leaves proper names alone.
    void cp932Reading()
    {
        // The result comes from the raw bytes, not from the item's text.
        const ReNameItem broken{u"?"_s, QByteArray("\x93\xfa\x96\x7b\x8c\xea.txt"), false};
        QCOMPARE(ReNameNaming::F_SpecialName(ReNameNaming::kSpecialCp932, broken), u"日本語.txt"_s);
        // A name built from text comes back unchanged.
        QCOMPARE(ReNameNaming::F_SpecialName(ReNameNaming::kSpecialCp932, ReNameItem::fromText(u"ok.txt"_s)), u"ok.txt"_s);
    }
};

QTEST_GUILESS_MAIN(tst_ReNameNaming)
#include "tst_ReNameNaming.moc"
