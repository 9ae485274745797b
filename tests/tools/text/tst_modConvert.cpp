/*
 * Checks the text conversion rules of modConvert, chosen by number, together with its helpers for
 * count answers, input prompts, date stamps, ruled tables, size questions and the emoticon lists.
 * Most rules are table-driven through convert with the rule number, the input, an added string, a
 * count and the expected output. Several tests also encode results with Cp932, so every conversion
 * and every built-in string must stay representable in code page 932. The date test feeds a
 * ManualClock so the stamp does not depend on the real time.
 */
#include "platform/Cp932.h"
#include "tests/support/ManualClock.h"
#include "tools/text/EmoticonList.h"
#include "tools/text/modConvert.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_modConvert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversions_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("addition");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // Rules that take no added string or count get an empty string and 0.
        auto row = [](const char* tag, int no, const QString& in, const QString& out) {
            QTest::newRow(tag) << no << in << QString() << 0 << out;
        };

        row("1 ascii, blank and symbols", 1, u"aB1 !~\\\"'"_s, u"ａＢ１　！～＼＂＇"_s);
        row("1 half kana, punctuation and marks", 1, u"｢ｱｲｳ｣､･ｰ｡"_s, u"「アイウ」、・ー。"_s);
        // A half-width kana followed by its voicing mark becomes one full-width character, as ｶﾞ
        // becomes ガ.
        row("1 voiced kana as one character", 1, u"ｶﾞﾊﾟｳﾞﾎﾟﾄﾞ"_s, u"ガパヴポド"_s);
        // Where no voiced form exists, the kana and the mark each turn full width on their own.
        row("1 a mark without a voiced form", 1, u"ｱﾞﾜﾞﾝﾟ"_s, u"ア゛ワ゛ン゜"_s);
        row("1 a lone mark", 1, u"ﾞﾟ"_s, u"゛゜"_s);
        row("1 outside the table", 1, u"漢字ひらがなé\t\r\n"_s, u"漢字ひらがなé\t\r\n"_s);
        row("2 ascii, blank and symbols", 2, u"ａＢ１　！～＼"_s, u"aB1 !~\\"_s);
        row("2 voiced kana become kana and mark", 2, u"ガパヴポヂ"_s, u"ｶﾞﾊﾟｳﾞﾎﾟﾁﾞ"_s);
        row("2 small kana, long mark and punctuation", 2, u"「ァッー」、。・゛゜"_s, u"｢ｧｯｰ｣､｡･ﾞﾟ"_s);
        row("2 without a half-width form", 2, u"ヮヰヵヶひら漢字"_s, u"ヮヰヵヶひら漢字"_s);
        row("3 hiragana", 3, u"ぁあがぱゔゝゞん・ー"_s, u"ァアガパヴヽヾン・ー"_s);
        row("3 katakana and half-width stay", 3, u"カﾀabc"_s, u"カﾀabc"_s);
        row("4 katakana", 4, u"ァアガパヽヾンー"_s, u"ぁあがぱゝゞんー"_s);
        row("4 forms code page 932 lacks in hiragana stay", 4, u"ヴ一ヶ月ヵ"_s, u"ヴ一ヶ月ヵ"_s);
        row("4 half-width kana stay", 4, u"ｶﾀｶﾅ"_s, u"ｶﾀｶﾅ"_s);
        row("5 upper, full width and Greek too", 5, u"abc ａｂ αβ Ab1"_s, u"ABC ＡＢ ΑΒ AB1"_s);
        row("6 lower", 6, u"ABC ＡＢ ΑΒ aB1"_s, u"abc ａｂ αβ ab1"_s);
        // U+212B stays because its lowercase has no code page 932 form, while the full-width A
        // beside it still lowers.
        row("6 keeps Å, whose lower case code page 932 lacks", 6, u"\u212BＡ"_s, u"\u212Bａ"_s);
        row("7 every word", 7, u"hELLO wORLD\nnew-line, don't"_s, u"Hello World\nNew-Line, Don't"_s);
        // A letter right after kana or kanji starts a new word and is capitalised.
        row("7 kana and kanji end a word", 7, u"日本語abc テストxyz"_s, u"日本語Abc テストXyz"_s);
        row("7 digits stay inside the word", 7, u"3rd ROUND"_s, u"3rd Round"_s);
        row("8 voiced and semi-voiced", 8, u"ｶﾞｷﾞﾊﾟ"_s, u"ガギパ"_s);
        row("8 brackets stay half-width", 8, u"｢ｱ｣"_s, u"｢ア｣"_s);
        row("8 punctuation 161-165 stays, ｰ and ｦ convert", 8, u"｡､･ｦｰ"_s, u"｡､･ヲー"_s);
        row("8 ascii and full-width stay", 8, u"aBカ"_s, u"aBカ"_s);
        // The first ﾞ joins ｳ into ヴ; the second has nothing left to join and becomes a standalone
        // full-width mark.
        row("8 mark at the end", 8, u"ｳﾞﾞ"_s, u"ヴ゛"_s);
        row("9 lower letters only", 9, u"aB1"_s, u"ａB1"_s);
        row("10 upper letters only", 10, u"aB1"_s, u"aＢ1"_s);
        row("11 digits only", 11, u"aB1"_s, u"aB１"_s);
        row("11 range ends", 11, u"/09:"_s, u"/０９:"_s);
        // Tabs and U+3000 count as blanks; only the start of each line is trimmed, so the blank
        // before each line break stays.
        row("12 left blanks per line", 12, u"  a b \r\n\t\u3000c \r\n"_s, u"a b \r\nc \r\n"_s);
        row("13 right blanks per line", 13, u" a b  \r\nc\u3000\t\n"_s, u" a b\r\nc\n"_s);
        row("14 both sides, a blank line empties", 14, u"  a  \n   \n b"_s, u"a\n\nb"_s);
        QTest::newRow("15 string in front of each line")
            << 15 << u"a\r\nb\r\nc"_s << u"＞ "_s << 0 << u"＞ a\r\n＞ b\r\n＞ c"_s;
        // The last line break ends a line rather than opening an empty one, so no prefix follows
        // it.
        QTest::newRow("15 not after a final line break")
            << 15 << u"a\nb\n"_s << u"> "_s << 0 << u"> a\n> b\n"_s;
        QTest::newRow("15 an empty line is a line")
            << 15 << u"a\n\nb"_s << u"#"_s << 0 << u"#a\n#\n#b"_s;
        QTest::newRow("16 string after each line")
            << 16 << u"a\r\nb\r\n"_s << u"。"_s << 0 << u"a。\r\nb。\r\n"_s;
        // Lines shorter than the count become empty: "ab" loses both characters, leaving nothing
        // after "\r\n".
        QTest::newRow("17 three from the left") << 17 << u"abcdef\r\nab"_s << QString() << 3 << u"def\r\n"_s;
        QTest::newRow("17 counts characters, not bytes")
            << 17 << u"あいうえ\nｱｲｳ"_s << QString() << 2 << u"うえ\nｳ"_s;
        QTest::newRow("18 three from the right") << 18 << u"abcdef\r\nab"_s << QString() << 3 << u"abc\r\n"_s;
        QTest::newRow("18 negative leaves lines") << 18 << u"abc\nde"_s << QString() << -2 << u"abc\nde"_s;
        // U+20B9F is a surrogate pair in UTF-16 and is removed as a single character.
        QTest::newRow("17 a pair is one character")
            << 17 << u"\U00020B9Fx"_s << QString() << 1 << u"x"_s;
        QTest::newRow("number outside 1-18") << 19 << u"abc"_s << QString() << 0 << u"abc"_s;
    }
    void conversions()
    {
        QFETCH(int, no);
        QFETCH(QString, input);
        QFETCH(QString, addition);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(modConvert::convert(no, input, addition, count), expected);
    }

    // Text that code page 932 holds must stay savable in it after any conversion.
    void conversionsKeepCodePage932()
    {
        // Collects every two-byte code page 932 character that decodes to one UTF-16 unit; leads
        // 0xA0 to 0xDF are skipped because those bytes stand alone as half-width kana.
        QString all;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead >= 0xA0 && lead <= 0xDF)
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const Cp932::Decoded d = Cp932::decode(QByteArrayView(pair, 2));
                if (d.ok && d.text.size() == 1 && d.text != u"\uFFFD"_s)
                    all += d.text;
            }
        }
        // Adds printable single-byte ASCII and the half-width kana from 0xA1, leaving out 0x7F and
        // 0x80 to 0xA0.
        for (int b = 0x20; b <= 0xDF; ++b)
            if (b < 0x7F || b >= 0xA1)
                all += Cp932::decode(QByteArray(1, char(b))).text;
        // Voiced half-width sequences are added so the rules that join kana and marks see them
        // too.
        all += u"ｶﾞﾊﾟｳﾞﾜﾞｦﾞ"_s;
        QVERIFY(Cp932::encode(all).ok);
        for (int no = 1; no <= modConvert::ConversionCount; ++no) {
            // The added string "x" and count 1 make rules 15 to 18 change every line rather than
            // pass it through.
            const Cp932::Encoded e = Cp932::encode(modConvert::convert(no, all, u"x"_s, 1));
            QVERIFY2(e.ok, qPrintable(u"rule %1 made %2"_s.arg(no).arg(e.badCharacter)));
        }
    }

    void halfAndFullWidthRoundTrip()
    {
        const QString half = u"ｱｶﾞｻﾞﾀﾞﾊﾞﾊﾟｳﾞｧｯｰ｢｣･ 0aZ~"_s;
        // Going half to full and back must return the input, so voiced characters split back into
        // kana and mark.
        QCOMPARE(modConvert::fullToHalf(modConvert::halfToFull(half)), half);
    }

    void readCount_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("not a number") << u"abc"_s << 0;
        QTest::newRow("number") << u"3"_s << 3;
        QTest::newRow("blanks around") << u" 12 "_s << 12;
        QTest::newRow("full-width digits") << u"３"_s << 3;
        // Rounding is half to even: 2.6 goes to 3 but 2.5 goes to 2.
        QTest::newRow("rounded") << u"2.6"_s << 3;
        QTest::newRow("half to even") << u"2.5"_s << 2;
        QTest::newRow("negative") << u"-4"_s << -4;
        // Values past the int range are clamped to the largest int.
        QTest::newRow("huge is held to int") << u"1e300"_s << std::numeric_limits<int>::max();
    }
    void readCount()
    {
        QFETCH(QString, answer);
        QFETCH(int, count);
        QCOMPARE(modConvert::readCount(answer), count);
    }

    void inputTexts()
    {
        QCOMPARE(modConvert::inputPrompt(15), u"指定文字列を入力してください。\r\n(空のままだと中止します)"_s);
        QCOMPARE(modConvert::inputTitle(16), u"指定文字列"_s);
        QCOMPARE(modConvert::inputPrompt(18), u"削除する文字数を入力してください。\r\n(空・数字以外だと中止します)"_s);
        QCOMPARE(modConvert::inputTitle(17), u"指定数"_s);
        // Rules that need no input have an empty prompt.
        QVERIFY(modConvert::inputPrompt(14).isEmpty());
    }

    void dateTime_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morning hour padded") << QDateTime(QDate(2004, 3, 9), QTime(9, 5, 1)) << u"2004/03/09 09:05:01"_s;
        QTest::newRow("24-hour") << QDateTime(QDate(2004, 3, 9), QTime(17, 5, 1)) << u"2004/03/09 17:05:01"_s;
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)) << u"2026/12/31 00:00:00"_s;
    }
    void dateTime()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        const ManualClock clock(now);
        QCOMPARE(modConvert::dateTimeText(clock), expected);
    }

    void ruledTables_data()
    {
        QTest::addColumn<bool>("heavy");
        QTest::addColumn<QStringList>("lines");
        const QString thinCells = u"│　　　│　　　│　　　│"_s;
        const QString thinRule = u"├───┼───┼───┤"_s;
        QTest::newRow("thin") << false
                              << QStringList{u"┌───┬───┬───┐"_s, thinCells, thinCells, thinRule, thinCells, thinCells,
                                             thinRule, thinCells, thinCells, u"└───┴───┴───┘"_s};
        const QString heavyCells = u"┃　　　┃　　　┃　　　┃"_s;
        const QString heavyRule = u"┣━━━╋━━━╋━━━┫"_s;
        QTest::newRow("heavy") << true
                               << QStringList{u"┏━━━┳━━━┳━━━┓"_s, heavyCells, heavyCells, heavyRule, heavyCells,
                                              heavyCells, heavyRule, heavyCells, heavyCells, u"┗━━━┻━━━┻━━━┛"_s};
    }
    void ruledTables()
    {
        QFETCH(bool, heavy);
        QFETCH(QStringList, lines);
        // Every line, the last included, ends in "\r\n": a frame line, two cell lines for each row
        // of three cells, and rules between rows.
        QCOMPARE(modConvert::ruledTable(heavy), lines.join(u"\r\n"_s) + u"\r\n"_s);
        QVERIFY(Cp932::encode(modConvert::ruledTable(heavy)).ok);
    }

    void sizeQuestions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        // Size is counted in code page 932 bytes, and the question comes from 65536 up: 65535 a's
        // are 65535 bytes, 32768 あ are 65536, two runs of 32767 a's with a line break counted as
        // CR LF are 65536, and 65535 half-width kana stay at one byte each.
        QTest::newRow("one byte under") << QString(65535, u'a') << false;
        QTest::newRow("at the limit") << QString(65536, u'a') << true;
        QTest::newRow("two-byte characters count twice") << QString(32768, u'あ') << true;
        QTest::newRow("a line break counts as CR LF") << QString(32767, u'a') + u"\n"_s + QString(32767, u'a') << true;
        QTest::newRow("half-width kana count once") << QString(65535, u'ｱ') << false;
    }
    void sizeQuestions()
    {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        const QString message = modConvert::sizeLimitMessage(u"変換後の"_s, text);
        QCOMPARE(!message.isEmpty(), asks);
        if (asks)
            QCOMPARE(message, u"変換後のファイルサイズが最大値64KBを越えるかもしれません。\r\nそれでもよいですか？\r\n"
                              u"(オバーした部分の文字列が消去されます)"_s);
    }

    void growthQuestion_data()
    {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<qsizetype>("after");
        QTest::addColumn<bool>("asks");
        // Only the middle row asks, 40000 growing to 80000; reaching 65536 from 40000 does not
        // ask, nor does growing from a size already at 65536.
        QTest::newRow("stays under") << qsizetype(40000) << qsizetype(65536) << false;
        QTest::newRow("crosses the limit") << qsizetype(40000) << qsizetype(80000) << true;
        QTest::newRow("already over: asked before") << qsizetype(65536) << qsizetype(80000) << false;
    }
    void growthQuestion()
    {
        QFETCH(qsizetype, before);
        QFETCH(qsizetype, after);
        QFETCH(bool, asks);
        QCOMPARE(!modConvert::growthLimitMessage(u"挿入後の"_s, before, after).isEmpty(), asks);
    }

    void emoticons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("joy") << 0 << u"喜び"_s << 37 << u"(^-^)"_s << u"(≧∇≦*)"_s;
        QTest::newRow("anger") << 1 << u"怒り"_s << 11 << u"(--)"_s << u"凸(｀、´メ）"_s;
        QTest::newRow("sorrow") << 2 << u"悲しみ"_s << 11 << u"( i_i)"_s << u"（；へ；）"_s;
        QTest::newRow("trouble") << 3 << u"困った"_s << 11 << u"(^_^;"_s << u"(￣◇￣;)"_s;
        QTest::newRow("surprise") << 4 << u"驚き"_s << 10 << u"(*_*)"_s << u"！Σ（￣□￣;）"_s;
        QTest::newRow("board") << 5 << u"2ch"_s << 35 << u"ヽ(´ー｀)ノ"_s << u"|出口|\u3000λ............ﾄﾎﾞﾄﾎﾞ"_s;
        // Counts are 37, 11, 11, 11, 10, 35 and 13, with the first and last face of each pinned,
        // and each face must also encode in code page 932.
        QTest::newRow("others") << 6 << u"その他"_s << 13 << u"(#+_+)"_s << u"オリャー！！(ノ-o-)ノ⌒┳ ┫┻┣"_s;
    }
    void emoticons()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QCOMPARE(EmoticonList::kinds().at(kind), name);
        const QStringList faces = EmoticonList::faces(kind);
        QCOMPARE(faces.size(), count);
        QCOMPARE(faces.first(), first);
        QCOMPARE(faces.last(), last);
        for (const QString& face : faces)
            QVERIFY2(Cp932::encode(face).ok, qPrintable(face));
    }

    void emoticonsWithGraveAccentAndTrailingBlank()
    {
        // Pins, by position, faces holding the grave accent U+0060 or a trailing blank, character
        // for character.
        QCOMPARE(EmoticonList::faces(1).at(9), u"ヽ(\u0060Д´)ﾉ"_s);
        QCOMPARE(EmoticonList::faces(1).at(5), u"(▼▼メ) "_s);
        QCOMPARE(EmoticonList::faces(3).at(5), u"(;´ρ\u0060)"_s);
        QCOMPARE(EmoticonList::faces(4).at(2), u"(\\o\\)"_s);
        QCOMPARE(EmoticonList::faces(5).at(18), u"( ´∀\u0060)"_s);
        QCOMPARE(EmoticonList::faces(5).at(28), u"('A\u0060)ﾏﾝﾄﾞｸｾ"_s);
        // A kind past the last of the seven yields an empty list.
        QVERIFY(EmoticonList::faces(7).isEmpty());
    }
};

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_modConvert)
#include "tst_modConvert.moc"
