/*
 * Tests clsTextBoxEX on both QLineEdit and QPlainTextEdit: going to a line, with errors shown
 * through ScriptedPrompt, and counting lines. Reading a line is capped at 128 bytes, where
 * full-width characters count two and half-width ones, kana included, count one. Other tests cover
 * a byte limit enforced on keys, input method commits and pastes, undo after a cut, input filters
 * and scrolling. Box wraps one editor of either kind so that each data row runs once per kind, and
 * lines() builds numbered text for the scrolling cases.
 */
#include "common/clsTextBoxEX.h"

#include "tests/support/ScriptedPrompt.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One of the two kinds of text box, driven the ways a user enters text.
class Box {
public:
    // Exactly one of the two editors is made, and the other pointer stays null; every method picks
    // its branch by testing m_plain.
    explicit Box(bool plain)
    {
        if (plain)
            m_plain = std::make_unique<QPlainTextEdit>();
        else
            m_line = std::make_unique<QLineEdit>();
    }
    QWidget* widget() const
    {
        return m_plain ? static_cast<QWidget*>(m_plain.get()) : m_line.get();
    }
    // Text put in by the program, with the caret at its end.
    void setText(const QString& text)
    {
        if (m_plain) {
            // setPlainText leaves the caret at the start, so it is moved to the end to match
            // QLineEdit::setText, which puts it there.
            m_plain->setPlainText(text);
            m_plain->moveCursor(QTextCursor::End);
        } else {
            m_line->setText(text);
        }
    }
    QString text() const { return m_plain ? m_plain->toPlainText() : m_line->text(); }
    // "keys" types ASCII one key at a time, "ime" commits from an input method, "paste"
    // inserts at the caret as pasting does.
    void enter(const QString& how, const QString& text)
    {
        if (how == u"keys"_s) {
            // keyClicks sends one key press and release per character, which is how typing reaches
            // any key filter.
            QTest::keyClicks(widget(), text);
        } else if (how == u"ime"_s) {
            // An input method event with only a commit string delivers the text the way an input
            // method finishes its composition.
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(widget(), &event);
        } else if (m_plain) {
            // Paste-style insertion bypasses key events and goes straight into the editor at the
            // caret.
            m_plain->insertPlainText(text);
        } else {
            m_line->insert(text);
        }
    }
    bool limitMaxByte(const clsTextBoxEX& helper, int maxBytes)
    {
        // The helper has an overload per editor type, so each call must use the concrete pointer
        // that is set.
        return m_plain ? helper.F_TB_LimitMaxByte(m_plain.get(), maxBytes)
                       : helper.F_TB_LimitMaxByte(m_line.get(), maxBytes);
    }
    bool undo(const clsTextBoxEX& helper)
    {
        return m_plain ? helper.F_TB_UnDo(m_plain.get()) : helper.F_TB_UnDo(m_line.get());
    }
    bool limitInputType(const clsTextBoxEX& helper, int mode)
    {
        return m_plain ? helper.F_TB_LimitInputType(m_plain.get(), mode)
                       : helper.F_TB_LimitInputType(m_line.get(), mode);
    }

private:
    std::unique_ptr<QPlainTextEdit> m_plain;
    std::unique_ptr<QLineEdit> m_line;
};

QString lines(int count)
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all << u"行%1"_s.arg(i);
    // Joining without a final line break gives exactly count lines, numbered from 1.
    return all.join(u'\n');
}

} // namespace

class tst_clsTextBoxEX : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goToLine_data()
    {
        QTest::addColumn<int>("lineNo");
        QTest::addColumn<QString>("expectedMessage");
        QTest::addColumn<int>("expectedLine");
        // Line numbers start at 1, so 0 and negatives are refused with one message, and 5 in a
        // 4-line text gets another. The caret stays on block 1, where it was put.
        QTest::newRow("0 is no line") << 0 << u"値が不正です！"_s << 1;
        QTest::newRow("negative is no line") << -3 << u"値が不正です！"_s << 1;
        QTest::newRow("beyond the last line") << 5 << u"テキストの最大行を超えています！"_s << 1;
        // Line N lands on block N-1, the zero-based block number.
        QTest::newRow("first line") << 1 << QString() << 0;
        QTest::newRow("a middle line") << 3 << QString() << 2;
        QTest::newRow("last line") << 4 << QString() << 3;
    }
    void goToLine()
    {
        QFETCH(int, lineNo);
        QFETCH(QString, expectedMessage);
        QFETCH(int, expectedLine);
        ScriptedPrompt prompt;
        QPlainTextEdit edit(u"一行目\n二行目です\n三行目\n四行目"_s);
        // The caret starts at the end of the second line, so a failed call can be seen to leave it
        // exactly there.
        QTextCursor caret(edit.document()->findBlockByNumber(1));
        caret.movePosition(QTextCursor::EndOfBlock);
        edit.setTextCursor(caret);

        const bool moved = clsTextBoxEX(&prompt).F_TB_GoToLine(&edit, lineNo);
        QCOMPARE(moved, expectedMessage.isEmpty());
        QCOMPARE(edit.textCursor().blockNumber(), expectedLine);
        if (expectedMessage.isEmpty()) {
            QVERIFY(prompt.records().isEmpty());
            QVERIFY(edit.textCursor().atBlockStart());
        } else {
            // Each failure shows exactly one message, with the Information icon; a success shows
            // none and leaves the caret at the line's start.
            QCOMPARE(prompt.records().size(), 1);
            QCOMPARE(prompt.last().text, expectedMessage);
            QCOMPARE(prompt.last().icon, MsgIcon::Information);
            QCOMPARE(edit.textCursor().position(), caret.position());
        }
    }

    void goToLineScrollsTheLineIntoView()
    {
        ScriptedPrompt prompt;
        QPlainTextEdit edit(lines(300));
        edit.resize(200, 120);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QVERIFY(clsTextBoxEX(&prompt).F_TB_GoToLine(&edit, 250));
        const QRect caret = edit.cursorRect();
        // After the jump the caret's rectangle must lie inside the viewport, so the view scrolled
        // to it.
        QVERIFY(edit.viewport()->rect().contains(caret));
    }

    void getLineNo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("expectedLines");
        // With true the helper returns the total number of lines; with false it returns the
        // caret's zero-based line.
        QTest::newRow("four lines, caret on the third") << lines(4) << 2 << 4;
        QTest::newRow("empty text has one line") << QString() << 0 << 1;
        // A trailing line break starts a second, empty line, and empty text still counts as one
        // line.
        QTest::newRow("a final line break starts an empty line") << u"a\n"_s << 1 << 2;
        // At width 150 the 400 characters wrap on screen, but they count as one line because lines
        // are text blocks, not display rows.
        QTest::newRow("a wrapped line is one line") << QString(400, u'あ') << 0 << 1;
    }
    void getLineNo()
    {
        QFETCH(QString, text);
        QFETCH(int, caretLine);
        QFETCH(int, expectedLines);
        QPlainTextEdit edit(text);
        edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit.resize(150, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(caretLine)));
        const clsTextBoxEX helper(nullptr);
        QCOMPARE(helper.F_TB_GetLineNo(&edit, true), expectedLines);
        QCOMPARE(helper.F_TB_GetLineNo(&edit, false), caretLine);
    }

    void getLineText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short line whole") << u"abcあ"_s << u"abcあ"_s;
        // 130 half-width characters are 130 bytes and cut to 128; 70 full-width ones are 140 bytes
        // and cut to 64, or 128 bytes.
        QTest::newRow("130 half-width cut to 128") << QString(130, u'x') << QString(128, u'x');
        QTest::newRow("70 full-width cut to 64") << QString(70, u'漢') << QString(64, u'漢');
        // "a" plus 63 full-width characters is 1 + 126 = 127 bytes; the 64th would need bytes 128
        // and 129, so it is dropped rather than split.
        QTest::newRow("128th byte in a character's middle")
            << u"a"_s + QString(70, u'漢') << u"a"_s + QString(63, u'漢');
        // Half-width kana take one byte each, so 130 of them cut to 128 like ASCII.
        QTest::newRow("half-width kana one byte each") << QString(130, u'ｶ') << QString(128, u'ｶ');
        QTest::newRow("empty line") << QString() << QString();
    }
    void getLineText()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QPlainTextEdit edit(u"前の行\n"_s + line + u"\n次の行"_s);
        // Index 1 is the zero-based middle line, between two others that must not leak into the
        // result.
        QCOMPARE(clsTextBoxEX(nullptr).F_TB_GetLineText(&edit, 1), expected);
    }

    void getLineTextOutsideTheText()
    {
        QPlainTextEdit edit(u"一\n二"_s);
        const clsTextBoxEX helper(nullptr);
        // Index 2 in a two-line text and index -1 both give an empty string.
        QCOMPARE(helper.F_TB_GetLineText(&edit, 2), QString());
        QCOMPARE(helper.F_TB_GetLineText(&edit, -1), QString());
    }

    void limitMaxByte_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        for (const bool plain : {false, true}) {
            const char* kind = plain ? "plain" : "line";
            // Limit 10: "abcd" is 4 bytes and "あいう" is 6, so the total of 10 fits.
            QTest::addRow("%s: Japanese that fits", kind)
                << plain << u"abcd"_s << u"ime"_s << u"あいう"_s << u"abcdあいう"_s;
            // 3 + 8 would be 11 bytes, so only three full-width characters, 9 bytes in all, are
            // taken.
            QTest::addRow("%s: input method text cut at a whole character", kind)
                << plain << u"abc"_s << u"ime"_s << u"あいうえ"_s << u"abcあいう"_s;
            // A paste is cut the same way: 3 + 1 + 6 reaches 10 and the last character is dropped.
            QTest::addRow("%s: paste cut at a whole character", kind)
                << plain << u"abc"_s << u"paste"_s << u"xあいうえ"_s << u"abcxあいう"_s;
            // 9 bytes leave one free, and a full-width character needs two, so nothing is added.
            QTest::addRow("%s: nothing fits", kind)
                << plain << u"abcdefghi"_s << u"ime"_s << u"あ"_s << u"abcdefghi"_s;
            // 8 bytes plus two one-byte kana reach 10, and the third kana is refused.
            QTest::addRow("%s: half-width kana one byte each", kind)
                << plain << u"abcdefgh"_s << u"ime"_s << u"ｱｲｳ"_s << u"abcdefghｱｲ"_s;
            // The emoji is a surrogate pair counted as 2 bytes; 8 + 2 reaches 10, and the pair is
            // kept whole while "y" is refused.
            QTest::addRow("%s: a character beyond the basic plane is two bytes, never split", kind)
                << plain << u"abcdefgh"_s << u"paste"_s << u"😀y"_s << u"abcdefgh😀"_s;
            QTest::addRow("%s: typing stops at the limit", kind)
                << plain << QString() << u"keys"_s << u"abcdefghijkl"_s << u"abcdefghij"_s;
            // The program's 20-byte text stays as set, but nothing more may be entered.
            QTest::addRow("%s: longer text of the program is kept, not added to", kind)
                << plain << u"あいうえおかきくけこ"_s << u"ime"_s << u"a"_s
                << u"あいうえおかきくけこ"_s;
        }
        // In a plain box a line break counts 2 bytes: 7 + 2 + 1 = 10.
        QTest::addRow("plain: a line break takes two bytes")
            << true << u"abcdefg"_s << u"paste"_s << u"\nxyz"_s << u"abcdefg\nx"_s;
    }
    void limitMaxByte()
    {
        QFETCH(bool, plain);
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        Box box(plain);
        // The limit is set before the text, so it applies only to what is entered afterwards.
        QVERIFY(box.limitMaxByte(clsTextBoxEX(nullptr), 10));
        box.setText(start);
        box.enter(how, entered);
        QCOMPARE(box.text(), expected);
    }

    void lineEditLimitIsNotItsCharacterLimit()
    {
        QLineEdit edit;
        edit.setMaxLength(5);
        clsTextBoxEX(nullptr).F_TB_LimitMaxByte(&edit, 40);
        // After the byte limit is set, the earlier maxLength of 5 no longer stops typing at five
        // characters.
        QTest::keyClicks(&edit, u"abcdefghij"_s);
        QCOMPARE(edit.text(), u"abcdefghij"_s);
    }

    void undoAfterACut_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expectedEntered");
        QTest::addColumn<QString>("expectedAfterUndo");
        for (const bool plain : {false, true}) {
            const char* kind = plain ? "plain" : "line";
            // Input method text is cut before it is inserted, so undo removes only what went in
            // and gives back "abc".
            QTest::addRow("%s: input method text is cut before it arrives", kind)
                << plain << u"ime"_s << u"あいうえ"_s << u"abcあいう"_s << u"abc"_s;
            // The refused part must not come back through undo.
            QTest::addRow("%s: a pasted text cut afterwards leaves nothing to undo", kind)
                << plain << u"paste"_s << u"あいうえ"_s << u"abcあいう"_s << u"abcあいう"_s;
        }
    }
    void undoAfterACut()
    {
        QFETCH(bool, plain);
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, expectedEntered);
        QFETCH(QString, expectedAfterUndo);
        Box box(plain);
        const clsTextBoxEX helper(nullptr);
        box.limitMaxByte(helper, 10);
        box.setText(u"abc"_s);
        // Text set by the program leaves nothing to undo, so undo returns false.
        QVERIFY(!box.undo(helper));
        box.enter(how, entered);
        QCOMPARE(box.text(), expectedEntered);
        // Undo reports true only when it changes the text.
        QCOMPARE(box.undo(helper), expectedAfterUndo != expectedEntered);
        QCOMPARE(box.text(), expectedAfterUndo);
    }

    void limitInputType_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<int>("firstMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        for (const bool plain : {false, true}) {
            const char* kind = plain ? "plain" : "line";
            // Mode 0 takes half-width digits only: typed letters are dropped key by key. An input
            // method commit or a paste that holds anything else is refused whole.
            QTest::addRow("%s: digits refuse a letter key", kind)
                << plain << -1 << 0 << u"keys"_s << u"12a3"_s << u"123"_s;
            QTest::addRow("%s: digits refuse full-width digits", kind)
                << plain << -1 << 0 << u"ime"_s << u"１２"_s << QString();
            QTest::addRow("%s: digits refuse a paste holding a letter", kind)
                << plain << -1 << 0 << u"paste"_s << u"12a3"_s << QString();
            // Mode 1 turns entered letters into lower case, and mode 2 into upper case, full-width
            // letters included.
            QTest::addRow("%s: lower case", kind)
                << plain << -1 << 1 << u"keys"_s << u"AbC"_s << u"abc"_s;
            QTest::addRow("%s: upper case, full-width too", kind)
                << plain << -1 << 2 << u"ime"_s << u"aｂc"_s << u"AＢC"_s;
            // A firstMode of -1 means no earlier filter; otherwise the earlier mode is set first
            // and the second call must replace it.
            QTest::addRow("%s: a new mode replaces the old", kind)
                << plain << 2 << 1 << u"keys"_s << u"AbC"_s << u"abc"_s;
            // A mode outside 0..2 removes the filter, so everything entered passes unchanged.
            QTest::addRow("%s: another mode clears it", kind)
                << plain << 0 << 7 << u"keys"_s << u"aB1"_s << u"aB1"_s;
        }
        // Line breaks inside a pasted text pass the digit filter in a plain box.
        QTest::addRow("plain: digits keep line breaks")
            << true << -1 << 0 << u"paste"_s << u"12\n34"_s << u"12\n34"_s;
    }
    void limitInputType()
    {
        QFETCH(bool, plain);
        QFETCH(int, firstMode);
        QFETCH(int, mode);
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        Box box(plain);
        const clsTextBoxEX helper(nullptr);
        if (firstMode >= 0)
            box.limitInputType(helper, firstMode);
        QVERIFY(box.limitInputType(helper, mode));
        box.enter(how, entered);
        QCOMPARE(box.text(), expected);
    }

    void inputTypeLeavesTheProgramsTextAlone()
    {
        QLineEdit edit;
        clsTextBoxEX(nullptr).F_TB_LimitInputType(&edit, 0);
        // The filter works on input only, so text set by the program, letters and dash included,
        // stays.
        edit.setText(u"A-1"_s);
        QCOMPARE(edit.text(), u"A-1"_s);
        QTest::keyClicks(&edit, u"x2"_s);
        QCOMPARE(edit.text(), u"A-12"_s);
    }

    void scrollMovesTheViewNotTheCaret()
    {
        // 200 short lines plus one of 300 characters without wrapping give both scroll bars a
        // range.
        QPlainTextEdit edit(lines(200) + u"\n"_s + QString(300, u'x'));
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.resize(200, 150);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const int caret = edit.textCursor().position();
        QScrollBar* vertical = edit.verticalScrollBar();
        QScrollBar* horizontal = edit.horizontalScrollBar();
        const clsTextBoxEX helper(nullptr);

        // Vertical scrolling moves by lines from the current position: +5 then -2 leaves 3.
        QVERIFY(helper.F_TB_Scroll(&edit, 5, true));
        QCOMPARE(vertical->value(), 5);
        QVERIFY(helper.F_TB_Scroll(&edit, -2, true));
        QCOMPARE(vertical->value(), 3);
        QVERIFY(helper.F_TB_Scroll(&edit, 4, false));
        // Horizontal scrolling counts in characters, converted to pixels with the font's average
        // character width.
        QCOMPARE(horizontal->value(), 4 * edit.fontMetrics().averageCharWidth());
        const int page = vertical->pageStep();
        QVERIFY(helper.F_TB_ScrollPage(&edit, true));
        // The box pages by the lines its view holds, a partly shown last line included.
        QVERIFY(vertical->value() - 3 >= page);
        QVERIFY(vertical->value() - 3 <= page + 1);
        QVERIFY(helper.F_TB_ScrollPage(&edit, false));
        QCOMPARE(vertical->value(), 3);
        QVERIFY(helper.F_TB_Scroll(&edit, -1000, true));
        QCOMPARE(vertical->value(), 0);
        // None of the scrolling moves the caret.
        QCOMPARE(edit.textCursor().position(), caret);
    }
};

QTEST_MAIN(tst_clsTextBoxEX)
#include "tst_clsTextBoxEX.moc"
