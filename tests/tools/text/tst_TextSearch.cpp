/*
 * Tests the TextSearch functions behind the text window's find and replace, called directly with a
 * modMain whose blnMatchCase field switches case sensitivity. The modMain is built from a Platform
 * of scripted prompt, recording shell and manual clock plus an empty string, and these tests never
 * drive them. init resets blnMatchCase to false, so no row's setting leaks into the next. Also
 * checks the not-found and replace-all messages and the question asked when replacing would grow
 * the text past 64KB.
 */
#include "common/modMain.h"
#include "platform/Platform.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/TextSearch.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_TextSearch : public QObject {
    Q_OBJECT
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    // Declared after the three members whose addresses Platform takes; members are initialized in
    // declaration order, so those members already exist.
    modMain m_main{Platform{&m_prompt, &m_shell, &m_clock}, QString()};

private Q_SLOTS:
    void init() { m_main.blnMatchCase = false; }

    void findFrom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("at");
        // With case off, "abc" is found at index 2 of "xxABC"; with case on there is no match.
        QTest::newRow("case off finds other case") << u"xxABC"_s << u"abc"_s << 0 << false << 2;
        QTest::newRow("case on does not") << u"xxABC"_s << u"abc"_s << 0 << true << -1;
        QTest::newRow("case on, same case") << u"ABC abc"_s << u"abc"_s << 0 << true << 4;
        // Full-width letters are folded like ASCII ones when case is off.
        QTest::newRow("full-width letters fold too") << u"ＡＢＣ"_s << u"ａｂｃ"_s << 0 << false << 0;
        // from is inclusive: a match starting exactly at from counts, and one starting before it
        // is not found.
        QTest::newRow("match right at the start offset") << u"abcabc"_s << u"abc"_s << 3 << false << 3;
        QTest::newRow("only before the start") << u"abc---"_s << u"abc"_s << 1 << false << -1;
        // from equal to the text length finds nothing, while from 2 still finds the final
        // character.
        QTest::newRow("at the very end") << u"abc"_s << u"c"_s << 3 << false << -1;
        QTest::newRow("last character") << u"abc"_s << u"c"_s << 2 << false << 2;
        // Line breaks are ordinary characters in the search string.
        QTest::newRow("across a line break") << u"ab\ncd"_s << u"b\nc"_s << 0 << false << 1;
        // An empty search string returns -1 instead of matching at from.
        QTest::newRow("empty search string") << u"abc"_s << QString() << 0 << false << -1;
        QTest::newRow("empty text") << QString() << u"a"_s << 0 << false << -1;
    }
    void findFrom()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(int, from);
        QFETCH(bool, matchCase);
        QFETCH(int, at);
        m_main.blnMatchCase = matchCase;
        QCOMPARE(TextSearch::findFrom(m_main, text, find, from), at);
    }

    void sameText_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("same");
        QTest::newRow("case off") << false << true;
        QTest::newRow("case on") << true << false;
    }
    void sameText()
    {
        QFETCH(bool, matchCase);
        QFETCH(bool, same);
        m_main.blnMatchCase = matchCase;
        QCOMPARE(TextSearch::sameText(m_main, u"Abc"_s, u"aBC"_s), same);
        QVERIFY(TextSearch::sameText(m_main, u"abc"_s, u"abc"_s));
        // Empty text never equals non-empty text, whatever the case setting.
        QVERIFY(!TextSearch::sameText(m_main, QString(), u"abc"_s));
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        // Matches are taken left to right without overlap: in "aaa" only the first "aa" is
        // replaced, leaving "ba".
        QTest::newRow("no overlaps, left to right") << u"aaa"_s << u"aa"_s << u"b"_s << false << u"ba"_s << 1;
        QTest::newRow("case off") << u"Ab ab AB"_s << u"ab"_s << u"x"_s << false << u"x x x"_s << 3;
        QTest::newRow("case on") << u"Ab ab AB"_s << u"ab"_s << u"x"_s << true << u"Ab x AB"_s << 1;
        QTest::newRow("nothing found") << u"abc"_s << u"z"_s << u"y"_s << false << u"abc"_s << 0;
        QTest::newRow("at both ends") << u"abxab"_s << u"ab"_s << u"[]"_s << false << u"[]x[]"_s << 2;
        // Replacing the whole text with an empty string leaves an empty result and still counts 1.
        QTest::newRow("whole text") << u"ab"_s << u"ab"_s << QString() << false << QString() << 1;
        QTest::newRow("line breaks") << u"a\nb\na"_s << u"\n"_s << u"、"_s << false << u"a、b、a"_s << 2;
        // Scanning resumes after each inserted replacement, so a replacement containing the search
        // string is not searched again: two "a" become "aaaa".
        QTest::newRow("replacement holds the search") << u"aa"_s << u"a"_s << u"aa"_s << false << u"aaaa"_s << 2;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(QString, expected);
        QFETCH(int, count);
        m_main.blnMatchCase = matchCase;
        const TextSearch::Replaced replaced = TextSearch::replaceAll(m_main, text, find, replacement);
        QCOMPARE(replaced.text, expected);
        QCOMPARE(replaced.count, count);
    }

    void messages()
    {
        QCOMPARE(TextSearch::notFoundMessage(u"abc"_s), u"abc が見つかりません。"_s);
        // An empty search string still produces the message, starting with its space.
        QCOMPARE(TextSearch::notFoundMessage(QString()), u" が見つかりません。"_s);
        QCOMPARE(TextSearch::replaceAllReport(0), u"置換対象の文字列はありませんでした。"_s);
        QCOMPARE(TextSearch::replaceAllReport(12), u"全 12 個置換終了"_s);
    }

    void replaceAllLimit_data()
    {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<qsizetype>("after");
        QTest::addColumn<bool>("asks");
        // Per these rows, the question appears only when the text grows and ends above 65536
        // characters: 65536 to 65537 asks, 60000 to exactly 65536 does not, and no size that stays
        // the same or shrinks asks.
        QTest::newRow("at the limit and growing") << qsizetype(65536) << qsizetype(65537) << true;
        QTest::newRow("at the limit, not growing") << qsizetype(70000) << qsizetype(70000) << false;
        QTest::newRow("over the limit, shrinking") << qsizetype(70000) << qsizetype(66000) << false;
        QTest::newRow("grows past the limit from below") << qsizetype(60000) << qsizetype(70000) << true;
        QTest::newRow("grows up to the limit") << qsizetype(60000) << qsizetype(65536) << false;
    }
    void replaceAllLimit()
    {
        QFETCH(qsizetype, before);
        QFETCH(qsizetype, after);
        QFETCH(bool, asks);
        const QString message = TextSearch::replaceAllLimitMessage(before, after);
        // An empty message means no question; otherwise the exact text, with CR LF breaks, is
        // checked.
        QCOMPARE(!message.isEmpty(), asks);
        if (asks)
            QCOMPARE(message, u"置換後のファイルサイズが最大値64KBを越えてしまいます。\r\nそれでもよいですか？\r\n"
                              u"(64KBをオバーした部分の文字列が消去されます)"_s);
    }
};

QTEST_GUILESS_MAIN(tst_TextSearch)
#include "tst_TextSearch.moc"
